#pragma once
// Where the game's data (animation controllers and clips) is read from, decided at run time:
// the front-end sets it (the web's packed folder, a --assets flag); otherwise it is found next
// to the executable, in an installed share folder or in the source tree it was built from.
#include <filesystem>
#include <optional>

namespace tb {

void setAssetRoot(std::filesystem::path root);
// The root in use: the one set, else the one found from the running executable, else
// "assets" under the working folder.
const std::filesystem::path& assetRoot();

// A folder holding the game's data seen from an executable at `exe`: `../share/turnbuckle/assets`
// (installed), then `assets` in the executable's folder or any folder above it (the source tree
// a build folder sits in). Nothing when none holds an `animation` folder.
std::optional<std::filesystem::path> findAssetRoot(const std::filesystem::path& exe);

}  // namespace tb
