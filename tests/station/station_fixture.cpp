/*
 * Builds and undoes the surroundings of one station test. The constructor saves process-wide
 * settings before replacing them, TearDown turns collected errors into failures while the
 * temporary folder still exists, and the destructor then restores what was saved.
 */
#include "station/station_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "common/error_log.h"
#include "platform/dialogs.h"
#include "platform/form.h"

namespace le {

StationFixture::StationFixture() {
    if (const char* old = std::getenv("LE_STATION_HOME")) oldHome_ = old;
    std::string tmpl = (fs::temp_directory_path() / "le-station-XXXXXX").string();
    // mkdtemp fills in the X's within tmpl itself, so home is taken from it only afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder for the station home");
    home = tmpl;
    ::setenv("LE_STATION_HOME", home.c_str(), 1);
    oldCwd_ = fs::current_path();
    setDriveCRoot({});
    fs::create_directories(driveCRoot() / "Station");
    setCurrentDirectory("C:\\Station");

    EventLoop::setCurrent(&loop);
    loop.setWallClock(WallTime{2026, 12, 14, 8, 0, 0});
    loop.onHandlerError = [this](const HandlerError& e) { handlerErrors.push_back(e.text()); };

    Dialogs::instance().reset();
    Form::hooks() = {};
    links.install();
}

StationFixture::~StationFixture() {
    // Left to member destruction, boards_, declared later, would go before st; here the station
    // goes first.
    st.reset();
    boards_.clear();
    Dialogs::instance().reset();
    Form::hooks() = {};

    // With ec, a failing filesystem call doesn't throw, which would end the process in a
    // destructor.
    std::error_code ec;
    fs::current_path(oldCwd_, ec);
    setDriveCRoot({});
    setCurrentDirectory("");
    if (oldHome_)
        ::setenv("LE_STATION_HOME", oldHome_->c_str(), 1);
    else
        ::unsetenv("LE_STATION_HOME");
    fs::remove_all(home, ec);
}

void StationFixture::TearDown() {
    if (errorsExpected) return;
    for (const std::string& e : handlerErrors) ADD_FAILURE() << "error in a handler: " << e;
    // A missing log reads as an empty string and so adds no failure.
    const std::string log = file(ErrorLogName);
    if (!log.empty()) ADD_FAILURE() << "the station logged errors:\n" << log;
}

Station& StationFixture::station() {
    if (!st) st = std::make_unique<Station>();
    return *st;
}

fs::path StationFixture::programPath(const std::string& name) const { return hostPath("C:\\Station\\" + name); }

std::string StationFixture::file(const std::string& name) const {
    return readFileBytes(programPath(name)).value_or(std::string());
}

}  // namespace le
