/*
 * Names the directory after the running test and the process id, so tests running side by side do
 * not share files, and clears whatever an earlier run left under the same name.
 */
#pragma once
// A fresh directory under the test binary dir, removed again when the test ends.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tbtest {

class TempDir {
  public:
    TempDir() {
        // There is test info only while a test runs, so an instance belongs in a test body or
        // fixture, not in a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise become nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::path(TB_TEST_BINARY_DIR) / "tmp" /
                (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // A destructor must not throw, so errors go into ec. Owner rights are added back first
        // because a test may have taken them away, which would block the removal.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tbtest
