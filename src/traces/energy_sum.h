#pragma once
// The viewer's "Consommation We sur 24 heures": the power input summed over
// the minutes of the loaded day in which the engine was on.
namespace le {

class LectureDatalogger2Form;

// Shows the power and on/off curves, then lists every minute on (its row,
// its power input and the running sum) and, after an empty line, the
// minutes on, the hours on, the sum / 60 (We over the hours) and that / 1000.
// Only the rows of the file loaded last are counted, and only its rows of
// one day (3 to 1441).
void CalculConsommationWe(LectureDatalogger2Form& w);

}  // namespace le
