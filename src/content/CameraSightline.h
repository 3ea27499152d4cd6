#pragma once
// Keeps the ring's hard pieces (corner posts, turnbuckle pads, the cage's bars and rails) out of
// the fight camera's way. The close-ups put the lens beside or behind a corner or outside the
// cage, and a post a hand's width from the lens fills the screen with grey instead of the two
// wrestlers. Each frame the pieces that cross the line from the main camera to the fighters, or
// are in view within a metre of the lens, stop drawing; they draw again as soon as they are clear.
//
// Only the pieces' Renderables are switched, and only the ones this component switched off are
// switched back on: nothing else about a piece (its pose, colliders, game state) changes. Every
// piece it hid draws again when the component is disabled or removed.
//
// The work is done in LateUpdate: every camera mover (the rig in Update, the pivot's animator,
// the tweens, the combo and round-end sequences in the scheduler) has moved the camera by then.
// Build it after anything that might move the camera in LateUpdate.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {
class Entity;
class Renderable;
}  // namespace tb

namespace tb::content {

class CameraSightline : public Component {
  public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kBodyCentreJoint = "Hips";

    // Clearance around the line beyond a piece's own bounds: the fighters are wider than a line.
    float marginM = 0.2f;
    // A piece in view this close to the lens is in the way even off the line: at the near clip
    // (0.3 m) a 5 cm bar covers a fifth of the screen's height.
    float nearLensM = 1.0f;
    // Looked at when no fighter is up: the ring's centre at chest height.
    Vec3 fallbackTarget{0.0f, 1.0f, 0.0f};
    // A fighter's centre above his feet when his body has no hips joint to read.
    float bodyCentreUpM = 1.0f;

    // The pieces to keep out of the way; replaces the list and shows whatever was hidden.
    void setOccluders(const std::vector<Renderable*>& pieces);
    std::size_t occluderCount() const { return pieces_.size(); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The point the last pass kept in view, and whether it hid a piece.
    const Vec3& lastTarget() const { return lastTarget_; }
    bool hiding(const Renderable& piece) const;
    int hiddenCount() const;

    // An occluder's world bounds as an oriented box. The pieces are the ring's fixed
    // furniture: each one's bounds are read once, on first use, and kept (a pass over posed
    // matrices every frame cost more than the rest of the fight).
    struct Box {
        Vec3 centre;
        Vec3 axes[3];
        Vec3 halfM;
    };
    // A drawn shape's world bounds; round shapes get their enclosing box.
    static Box boxOf(const Renderable& r);
    // Whether the segment crosses the box grown by the margin along each of its axes.
    static bool crosses(const Vec3& from, const Vec3& to, const Box& b, float marginM = 0.0f);

  private:
    struct Piece {
        Ref<Renderable> renderable;
        bool hidden = false;  // switched off by this component, not by anyone else
        bool boxKnown = false;
        Box box;
    };
    struct Fighter {
        Ref<Entity> body;
        Ref<Entity> centre;  // the hips joint, posed by the body's animator; may be empty
    };

    void collectFighters();
    bool fightCentre(Vec3& out) const;
    void show(Piece& p);
    void showAll();

    std::vector<Piece> pieces_;
    std::vector<Fighter> fighters_;
    Vec3 lastTarget_{0.0f};
};

}  // namespace tb::content
