#pragma once
// The picture-quality setting on the main menu: one tile in three looks (LOW, MEDIUM, HIGH), the
// one for the stored level showing; a press moves to the next level, round from high to low.
// Until the first run has picked a level the game draws at medium, and the tile says so.
#include <array>

#include "platform/core/Op.h"
#include "platform/scene/Component.h"

namespace tb::content {

class QualitySwitch : public Component {
  public:
    // The tiles for low, medium and high.
    std::array<Entity*, 3> looks{};

    // The stored level, 1..3; medium while none is stored.
    int level() const;
    void QualityLow() { store(1); }
    void QualityMedium() { store(2); }
    void QualityHigh() { store(3); }

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

    TB_OPS(Component, QualitySwitch, t.add("QualityLow", &Self::QualityLow);
           t.add("QualityMedium", &Self::QualityMedium); t.add("QualityHigh", &Self::QualityHigh);)

  private:
    void store(int level);
};

}  // namespace tb::content
