/*
 * Takes the number after the last colon of the window's caption, and gives 0 unless that number,
 * with blanks allowed around it, ends the text.
 */
#include "common/parameter_window_engine.h"

#include <string>

#include "service/dravo_parameters_form.h"
#include "station/station.h"

namespace le {

int ParameterWindowEngine(Station& st) {
    const std::string caption = st.DravoParameters().Label64.caption();
    const std::size_t colon = caption.rfind(':');
    if (colon == std::string::npos) return 0;
    std::size_t at = colon + 1;
    while (at < caption.size() && caption[at] == ' ') ++at;
    int n = 0;
    std::size_t digits = 0;
    // Two digits at most: of "123" the 3 stays unread, and the end-of-text test below refuses the
    // caption.
    for (; at < caption.size() && caption[at] >= '0' && caption[at] <= '9' && digits < 2; ++at, ++digits)
        n = n * 10 + (caption[at] - '0');
    while (at < caption.size() && caption[at] == ' ') ++at;
    if (digits == 0 || at != caption.size() || n < 1 || n > EngineCount) return 0;
    return n;
}

}  // namespace le
