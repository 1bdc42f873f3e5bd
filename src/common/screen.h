#pragma once
// The screen the station's windows are placed on. Windows that centre
// themselves use this nominal desktop (1280 x 1024 pixels at 15 twips a
// pixel); the renderer may place them again on the real screen.
#include "platform/form.h"

namespace le {

constexpr int ScreenWidthTwips = 1280 * 15;
constexpr int ScreenHeightTwips = 1024 * 15;

inline void centreOnScreen(Form& f) {
    f.setLeft((ScreenWidthTwips - f.width()) / 2);
    f.setTop((ScreenHeightTwips - f.height()) / 2);
}

}  // namespace le
