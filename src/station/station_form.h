#pragma once
// Base of the station's windows: a window with access to the station (the
// shared state and the other windows).
#include <string>

#include "platform/form.h"

namespace le {

class Station;
struct SharedState;

class StationForm : public Form {
public:
    StationForm(Station& st, std::string name) : Form(std::move(name)), st_(st) {}
    Station& station() const { return st_; }

protected:
    Station& st_;
};

}  // namespace le
