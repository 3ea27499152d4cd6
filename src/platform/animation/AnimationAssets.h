#pragma once
// Loads animation clips and controllers from JSON under one folder (the game's
// assets/animation: clips/NAME.json and controllers/NAME.json; the format is in
// assets/animation/README.md), checks them and caches them by name. A bad file is reported
// once, with its path and the fault, and refused (null); the others load on.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Engine.h"

namespace tb {

class AnimationAssets : public EngineModule {
  public:
    AnimationAssets();  // the game's own assets/animation folder
    explicit AnimationAssets(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Null when the file is missing or refused; the result, good or bad, is cached.
    ClipPtr clip(std::string_view name);
    ControllerPtr controller(std::string_view name);
    // Loads every clip and controller file under the root; returns how many were refused.
    int loadAll();

    // One line per refused file or missing name, as logged.
    const std::vector<std::string>& problems() const { return problems_; }

    // From text; `source` names where it came from in messages. Controllers find their clips
    // through clip().
    ClipPtr parseClip(std::string_view text, const std::string& source, std::string_view name);
    ControllerPtr parseController(std::string_view text, const std::string& source,
                                  std::string_view name);

  private:
    void report(const std::string& source, const std::string& fault);
    bool readFile(const std::filesystem::path& path, std::string& out);

    std::filesystem::path root_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::map<std::string, ControllerPtr, std::less<>> controllers_;
    std::vector<std::string> problems_;
};

}  // namespace tb
