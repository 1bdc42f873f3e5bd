#pragma once
// The screen the station's windows are placed on (the platform's screen: a
// nominal 1280 x 1024 pixel desktop until the renderer gives the real one).
#include "platform/form.h"
#include "platform/screen.h"

namespace le {

// The nominal desktop, for the windows' own arithmetic in tests.
constexpr int ScreenWidthTwips = Screen::NominalWidth;
constexpr int ScreenHeightTwips = Screen::NominalHeight;

inline void centreOnScreen(Form& f) {
    f.setLeft((Screen::width() - f.width()) / 2);
    f.setTop((Screen::height() - f.height()) / 2);
}

}  // namespace le
