#pragma once
// The engine's shared materials by name. They live as long as the engine, like clips, so a
// look chosen in one match is still on them when the next scene draws; components hold plain
// pointers to them as scene fields.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fight/combat/SharedMaterial.h"
#include "platform/scene/Engine.h"

namespace tb {

class MaterialLibrary : public EngineModule {
  public:
    // The material of that name, made (with texture 0) on first use; the pointer stays valid.
    SharedMaterial* get(std::string_view name);
    // Null when no material of that name was made.
    const SharedMaterial* find(std::string_view name) const;

  private:
    std::map<std::string, std::unique_ptr<SharedMaterial>, std::less<>> materials_;
};

}  // namespace tb
