#include "common/register_lines.h"

#include <cstdio>

namespace le {

std::string registerRefreshLine(int reg, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d   %3d", reg, value);
    return buf;
}

std::string registerStartLine(int row, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d   %d", row, value);
    return buf;
}

}  // namespace le
