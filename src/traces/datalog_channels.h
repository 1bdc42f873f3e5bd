#pragma once
// The datalogger's channels and the text of a record: which value each of
// the 27 channels writes, and how a value is made into its item.
//
// No value is ever cut to fit its field: a value shorter than the field is
// filled with leading zeros, a longer one is written whole. No item holds a
// comma (a comma would add an item to the record), so commas are dropped.
#include <array>
#include <string>

namespace le {

class Station;

inline constexpr int DataloggerChannelCount = 27;
// Channel of the power input ("PWRin (Pwe)"), the only four-digit field.
inline constexpr int PowerChannel = 11;
// Items of a record: the time, the date and the 27 channels.
inline constexpr int DataloggerItemCount = 2 + DataloggerChannelCount;

using ChannelTicks = std::array<bool, DataloggerChannelCount>;
using ChannelValues = std::array<std::string, DataloggerChannelCount>;

// The text without its commas.
std::string WithoutCommas(std::string text);
// Leading zeros up to width characters; a longer text unchanged.
std::string ZeroFilled(const std::string& text, std::size_t width);
// The item of a channel without a reading: a value column that shows
// "---", and every reading of a board that has gone silent.
inline constexpr const char* NoReading = "0";

// A value column of the engine row (LPC, LFC, VIS, MAT ...): three digits;
// a column that shows "---" (no reading) writes NoReading.
std::string ColumnValue(const std::string& columnText);
// The calibration column "[n]": n without the brackets; a longer bracketed
// text whole; any other text as a three-digit field.
std::string CalibrationValue(const std::string& columnText);
// The filler of an unticked channel: "000", "0000" for the power input.
std::string ChannelFiller(int channel);

// True for the channels that record what the engine's board reports: its
// phase (0), its readings (1 to 4, 6 to 10) and its power input (11).
bool BoardReadingChannel(int channel);

// The 27 items of engine index i as the station shows them now, read one
// after the other with nothing else running in between; unticked channels
// hold their filler. Only the sources of ticked channels are read. While
// the engine's board is silent (common/board_silence.h: no frame for a few
// seconds, so none since the last record either) its reading channels hold
// NoReading, never the last values it sent.
ChannelValues ReadChannels(Station& st, int engineIndex, const ChannelTicks& ticks);

// One record line (29 items, CR LF at the end).
std::string DataloggerRecord(const std::string& timeText, const std::string& dateText,
                             const ChannelValues& values);

}  // namespace le
