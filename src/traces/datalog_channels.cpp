/*
 * Turns an engine's ticks and the values on display into one comma-separated record. ReadChannels
 * gives each channel a filler, NoReading or the result of channelValue, and DataloggerRecord joins
 * these behind the time and date. Most values are taken from captions and text boxes of other
 * windows, so a change in how those show a number also changes what is recorded.
 */
#include "traces/datalog_channels.h"

#include <algorithm>

#include "common/board_silence.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

std::string WithoutCommas(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

std::string ZeroFilled(const std::string& text, std::size_t width) {
    // Also keeps the unsigned subtraction below from wrapping round when the text is longer than
    // width.
    if (text.size() >= width) return text;
    return std::string(width - text.size(), '0') + text;
}

// "7" becomes "007" and "1,234" becomes "1234". "---" is already three characters, so the filling
// leaves it intact for the comparison. NoReading is the single digit "0", which keeps it apart
// from a measured zero, written "000".
std::string ColumnValue(const std::string& columnText) {
    const std::string v = ZeroFilled(WithoutCommas(columnText), 3);
    return v == "---" ? NoReading : v;
}

std::string CalibrationValue(const std::string& columnText) {
    const std::string t = WithoutCommas(columnText);
    if (!t.empty() && t[0] == '[') {
        // Three to five characters means one to three between the brackets: "[42]" gives "42",
        // without leading zeros. "[]" and "[1234]" fall outside the range and are returned whole.
        if (t.size() >= 3 && t.size() <= 5) return t.substr(1, t.size() - 2);
        return t;
    }
    return ZeroFilled(t, 3);
}

std::string ChannelFiller(int channel) { return channel == PowerChannel ? "0000" : "000"; }

namespace {

// The value of a ticked channel.
std::string channelValue(Station& st, int i, int channel) {
    LogForm& log = st.Log();
    switch (channel) {
        case 0: return ZeroFilled(std::to_string(int(st.s.LEPhase[i])), 3);
        case 1: return ColumnValue(log.Label31[i].caption());  // LPC
        case 2: return ColumnValue(log.Label32[i].caption());  // LFC
        case 3: return ColumnValue(log.Label37[i].caption());  // LFC-2 probe
        case 4: return ColumnValue(log.Label42[i].caption());  // LFC-3 probe
        case 6: return ColumnValue(log.Label33[i].caption());  // VIS
        case 7: return ColumnValue(log.Label34[i].caption());  // IR
        case 8: return ColumnValue(log.Label35[i].caption());  // RH
        case 9: return ColumnValue(log.Label40[i].caption());  // MAT
        case 10: return ColumnValue(log.Label41[i].caption()); // SHT
        case PowerChannel: return ZeroFilled(WithoutCommas(log.Label15[i].caption()), 4);
        case 12: return CalibrationValue(log.Label44[i].caption());
        // LE1's light regulation: thresholds H1, H2 and the two differences.
        case 13: return ZeroFilled(WithoutCommas(st.RefLevelTrigLFC3().Text1.text()), 3);
        case 14: return ZeroFilled(WithoutCommas(st.RefLevelTrigLFC3().Text2.text()), 3);
        // Written without leading zeros. Like the other channels from 13 to 17 it does not depend
        // on i, so every engine that ticks it records the same value.
        case 15: return std::to_string(int(st.s.LastStartStopEvent));
        case 16: return ZeroFilled(WithoutCommas(st.RefLevelTrigLFC3().Label18.caption()), 3);
        case 17: return ZeroFilled(WithoutCommas(st.RefLevelTrigLFC3().Label19.caption()), 3);
        default: return ChannelFiller(channel);  // channel 5 and 18 to 26 are never measured
    }
}

}  // namespace

// Channel 5 and those from 12 up are left out, so a silent board does not change what they record.
bool BoardReadingChannel(int channel) { return channel <= 4 || (channel >= 6 && channel <= PowerChannel); }

ChannelValues ReadChannels(Station& st, int engineIndex, const ChannelTicks& ticks) {
    // A silent board's last values are not recorded as its readings.
    const bool silent = BoardSilent(st.s, engineIndex);
    ChannelValues v;
    for (int k = 0; k < DataloggerChannelCount; ++k) {
        // Tested before silence, so an unticked channel of a silent board still gets its filler
        // and not NoReading.
        if (!ticks[k])
            v[k] = ChannelFiller(k);
        else if (silent && BoardReadingChannel(k))
            v[k] = NoReading;
        else
            v[k] = channelValue(st, engineIndex, k);
    }
    return v;
}

std::string DataloggerRecord(const std::string& timeText, const std::string& dateText,
                             const ChannelValues& values) {
    // Each item is recognised by its position alone, which is why unticked channels need a filler.
    // The values are joined as they come, so their commas must already be gone.
    std::string line = WithoutCommas(timeText) + "," + WithoutCommas(dateText);
    for (const std::string& v : values) line += "," + v;
    return line + "\r\n";
}

}  // namespace le
