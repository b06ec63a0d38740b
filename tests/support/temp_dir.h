#pragma once
// A fresh folder for one test's files. CTest runs tests in parallel
// processes, so files under a shared temporary folder would race.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace he::testing {

// A new, empty folder under the test temporary folder, ending in '/'.
inline std::string unique_temp_dir() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("he-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

}  // namespace he::testing
