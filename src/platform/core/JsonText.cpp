/*
 * Both overloads dump with indent -1 for a single line, and the false leaves valid non-ASCII text
 * unescaped.
 */
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace tb {

std::string jsonText(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string jsonText(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tb
