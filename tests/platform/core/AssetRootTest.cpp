// Where a built, installed or copied executable finds the game's data at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/core/AssetRoot.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* what;
    std::vector<std::string> dataFolders;  // folders given an animation/ folder
    std::string exe;
    std::optional<std::string> found;  // relative to the temp dir
};

TEST(AssetRoot, FoundFromTheExecutable) {
    const std::vector<Layout> layouts = {
        {"installed",
         {"usr/share/turnbuckle/assets"},
         "usr/bin/turnbuckle",
         "usr/share/turnbuckle/assets"},
        {"build folder in the source tree",
         {"src/assets"},
         "src/build/default/src/app/turnbuckle",
         "src/assets"},
        {"beside the executable", {"game/assets"}, "game/turnbuckle", "game/assets"},
        // The installed copy wins over a source tree above the install prefix.
        {"installed inside a tree",
         {"assets", "opt/share/turnbuckle/assets"},
         "opt/bin/turnbuckle",
         "opt/share/turnbuckle/assets"},
        {"an assets folder without data is not the data", {}, "x/turnbuckle", std::nullopt},
    };
    for (const Layout& l : layouts) {
        tbtest::TempDir tmp;
        for (const std::string& d : l.dataFolders)
            fs::create_directories(tmp.path() / d / "animation");
        fs::create_directories(tmp.path() / "x" / "assets");  // empty: no animation folder
        fs::create_directories((tmp.path() / l.exe).parent_path());
        const auto found = tb::findAssetRoot(tmp.path() / l.exe);
        if (!l.found) {
            // Above the temp dir lies the real tree; only a miss inside it matters here.
            EXPECT_TRUE(!found || found->string().find(tmp.path().string()) == std::string::npos)
                << l.what;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << l.what;
        EXPECT_TRUE(fs::equivalent(*found, tmp.path() / *l.found)) << l.what << ": " << *found;
    }
}

TEST(AssetRoot, TheRootSetWins) {
    const fs::path found = tb::assetRoot();
    tb::setAssetRoot("/some/packed/folder");
    EXPECT_EQ(tb::assetRoot(), fs::path("/some/packed/folder"));
    tb::setAssetRoot(found);  // the other tests read the real data
}

}  // namespace
