#include "platform/font.h"

namespace le {

// A face shipped with practically every Linux desktop, with the accented
// letters the station's French texts need.
const char* applicationFontFamily() { return "DejaVu Sans"; }

}  // namespace le
