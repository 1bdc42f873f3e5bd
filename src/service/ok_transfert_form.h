#pragma once
// The transfer notice OKTransfert: the small modal window that confirms a
// parameter transfer (a bank read or a bank write) for about two seconds.
// The main window's notice timers show it and unload it; it offers the user
// no control of its own.
#include "station/station_form.h"

namespace le {

class OKTransfertForm : public StationForm {
public:
    explicit OKTransfertForm(Station& st);
    // Takes NoticeText and puts its top-left corner at the centre of the screen.
    void load() override;

    Label Label1{this, "Label1"};
};

}  // namespace le
