#pragma once
// The numbers in the cells of the viewer's loaded day file, as the curves
// and the energy sum read them.
namespace le {

class LectureDatalogger2Form;

// The number a cell holds (toNumber), 0 for a cell that holds none. A cell
// of a record (rows 3 up to RowEnd) that holds no number (a number out of
// range, garbage, an empty item of a line cut short) is said once for the
// loaded file: the error log names the file, the routine that met it, the
// row, the channel and the cell as it reads. Cells past the records are
// empty and say nothing.
double CellNumber(LectureDatalogger2Form& w, long row, int column, const char* routine);

}  // namespace le
