#pragma once
// The record of bound names that reached nothing while the game ran. A refused request stays
// silent to the player; to the developer a misspelt or missing name is a content fault, so
// debug builds log each (entity, component, name) once. Release builds keep the record only.
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/scene/Engine.h"

namespace tb {

class Component;
class Entity;

class UnansweredNames : public EngineModule {
  public:
#ifdef NDEBUG
    bool logging = false;
#else
    bool logging = true;
#endif

    // Notes that `name`, bound by `via` on `where`, was answered by nothing; true the first
    // time for that triple. `target` is where it was sent (null: the binding had no target).
    bool report(const Entity& where, std::string_view via, const Entity* target,
                std::string_view name);
    // One line per first report, as logged.
    const std::vector<std::string>& reports() const {
        return lines_;
    }

  private:
    std::set<std::tuple<std::string, std::string, std::string>> seen_;
    std::vector<std::string> lines_;
};

// "HUD/WinPanel/NextButton": an entity named by its parents, as a scene editor lists it.
std::string entityPath(const Entity& e);
// The component's class as written in the code ("tb::UI" reads "UI").
std::string componentTypeName(const Component& c);

// Reports through the engine of `where`'s scene.
void reportUnanswered(const Entity& where, std::string_view via, const Entity* target,
                      std::string_view name);

}  // namespace tb
