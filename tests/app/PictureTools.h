#pragma once
// Shared by the picture tests: running the game in a virtual display and reading back what it
// drew.
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tb::test {

inline constexpr int kWidthPx = 1280;
inline constexpr int kHeightPx = 720;

struct Result {
    int code = -1;
    std::string out;  // stdout and stderr
};

inline Result run(const std::string& cmd) {
    Result r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Mesa's GL driver leaks 128 bytes at exit from a module it has already unloaded, so no leak
// suppression can name it (a bare GLFW window shows the same). Leak checks stay on for every
// other run; address and undefined-behaviour checks stay on for windowed ones.
inline constexpr const char* kWindowedEnv = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" ";

inline bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

inline std::filesystem::path outDir() {
    auto dir = std::filesystem::path(TB_TEST_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
        stbi_image_free(data);
        return true;
    }
    // x from the left, y from the bottom (the game's pixel convention).
    glm::ivec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Pixels of a box that pass a test.
    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) n += pred(at(x, y));
        return n;
    }
    // Pixels within `radius` of a point that pass a test.
    template <class Pred>
    int around(Vec2 p, int radius, Pred pred) const {
        const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
        return count(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1, pred);
    }
    // Distinct colours in a sample of the picture.
    std::size_t colours() const {
        std::set<int> seen;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3 * 97)
            seen.insert((rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3));
        return seen.size();
    }
};

}  // namespace tb::test
