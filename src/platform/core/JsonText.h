#pragma once
// The one way the game turns JSON into text for its files and its event stream: a byte that is
// not UTF-8 (a key or value from the command line, a damaged store) becomes U+FFFD instead of
// throwing, so it can neither abort a save nor end a run that prints events.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tb {

// Compact, one line, keys as the object orders them.
std::string jsonText(const nlohmann::json& j);
std::string jsonText(const nlohmann::ordered_json& j);

}  // namespace tb
