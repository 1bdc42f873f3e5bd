#include "common/engine_link_data.h"

#include <array>

#include "platform/errors.h"

namespace le {

namespace {

// The Ready cell of LE1 and LE2 keeps "yes" 10 ms longer than the others'.
constexpr std::array<EngineLinkData, 8> kEngines{{
    //  LE  ready  wear  phase0 box  SHT needs sync  RH 255 shown
    {1, 980, 0, true, true, false},
    {2, 980, 1, false, false, false},
    {3, 970, 2, false, false, false},
    {4, 970, 3, false, false, false},
    {5, 970, 4, false, false, false},
    {6, 970, 5, false, false, true},
    {7, 970, -1, false, false, false},
    {8, 970, -1, false, false, false},
}};

}  // namespace

const EngineLinkData& engineLinkData(int i) {
    if (i < 0 || i >= static_cast<int>(kEngines.size()))
        throw RuntimeError(ErrSubscript, "no engine index " + std::to_string(i));
    return kEngines[static_cast<std::size_t>(i)];
}

std::string readNoticeText(int engineNumber) {
    return "Reading the settings on LE" + std::to_string(engineNumber) + " went well ! ";
}

}  // namespace le
