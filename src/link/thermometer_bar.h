#pragma once
// The last job of the monitor tick (Log.Timer12): the thermometer bar
// Log.Picture1 and its text Log.Label68, with the MAT or the SHT temperature
// of the selected engine as the thermometer selector chose
// (TempIndicatorSelector 0 MAT, 1 SHT).
namespace le {

class Station;

inline constexpr int ThermometerBaseY = 3840;     // twips: the bar's bottom line
inline constexpr int ThermometerTwipsPerDegree = 30;

void DrawThermometerBar(Station& st);

}  // namespace le
