/*
 * Turns a bound name that nothing answered into one readable line, kept in the engine's record and
 * logged if logging is on. reportUnanswered finds that record through the entity's scene; report
 * does not test the name itself, so the caller must already know it went unanswered.
 */
#include "platform/scene/UnansweredNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/BoundName.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

bool isAnswered(const BoundName& b) {
    return b.target && b.target->answers(b.name);
}

bool UnansweredNames::report(const Entity& where, std::string_view via, const Entity* target,
                             std::string_view name) {
    const std::string path = entityPath(where);
    // The key holds the path, not the entity, so two entities with equal paths share one report.
    // The target is left out: the same name sent elsewhere is not reported again.
    if (!seen_.emplace(path, std::string(via), std::string(name)).second) return false;
    std::string line =
        "unanswered name '" + std::string(name) + "': " + std::string(via) + " on '" + path + "' ";
    if (!target)
        line += "has no target for it";
    else if (target == &where)
        line += "sends it to its own entity, and no component there answers it";
    else
        line += "sends it to '" + entityPath(*target) + "', and no component there answers it";
    lines_.push_back(line);
    if (logging) logWarning(line);
    return true;
}

std::string entityPath(const Entity& e) {
    std::string path = e.name();
    for (const Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string componentTypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence free as the deleter; if it fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // Drop namespaces: the class name alone is what the content author knows.
    const auto colon = name.rfind("::", name.find('<'));
    // The search runs backwards from the first '<', so namespaces inside template arguments are
    // ignored: "tb::Box<tb::Item>" gives "Box<tb::Item>".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void reportUnanswered(const Entity& where, std::string_view via, const Entity* target,
                      std::string_view name) {
    where.scene().engine().module<UnansweredNames>().report(where, via, target, name);
}

}  // namespace tb
