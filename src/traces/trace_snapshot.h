#pragma once
// The snapshot of the whole trace area taken when an engine enters phase 6:
// a 24-bit Windows bitmap ProgramFolder\Img\LE<n>-0000.bmp, overwritten by
// each new snapshot of that engine.
#include <string>

namespace le {

class Station;

// "Img\LE<n>-0000.bmp" for engine index i, relative to the program folder.
std::string TraceSnapshotName(int i);

// Saves the trace area as engine i's snapshot. A file that cannot be written
// (no Img folder, a full or read-only disk) costs one line in the error list
// saying that the picture was not saved, and the same line with the reason
// in the error log, and nothing else: the trace goes on. True when the file
// was written.
bool SaveTraceSnapshot(Station& st, int i);

}  // namespace le
