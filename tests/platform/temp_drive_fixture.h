#pragma once
// A throw-away station home with its own drive C:, so that tests never touch
// the real one. The process's working directory and the overrides of the
// path module are put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace le {

class TempDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("LE_STATION_HOME")) oldHome_ = old;
        std::string tmpl = (fs::temp_directory_path() / "le-station-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home_ = tmpl;
        ::setenv("LE_STATION_HOME", home_.c_str(), 1);
        setDriveCRoot({});
        setCurrentDirectory("");
        oldCwd_ = fs::current_path();
        root_ = driveCRoot();
    }

    void TearDown() override {
        fs::current_path(oldCwd_);
        setDriveCRoot({});
        setCurrentDirectory("");
        if (oldHome_)
            ::setenv("LE_STATION_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("LE_STATION_HOME");
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    // Makes a folder (and its parents) below drive C:.
    fs::path mkdirs(const fs::path& rel) {
        fs::create_directories(root_ / rel);
        return root_ / rel;
    }

    // Host-side names in a folder, hidden ones included.
    static std::vector<std::string> rawNames(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path home_;
    fs::path root_;
    fs::path oldCwd_;
    std::optional<std::string> oldHome_;
};

}  // namespace le
