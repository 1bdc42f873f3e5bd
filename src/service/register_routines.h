#pragma once
// The two routines that fill the parameter window's register rows from the
// fixed register table: the titles column and the default values column.
// Touching either column loads the parameter window hidden when it is not
// loaded yet.
namespace le {

class Station;

// `TitreListeParam`: the 32 register titles into `DravoParameters.Label61(0..31)`,
// each filled with blanks to the window's title width (untitled rows show blanks
// only).
void TitreListeParam(Station& st);

// `TableParamDefaut`: the 32 default register values, as decimal text, into
// `DravoParameters.Label59(32..63)` in register order. Nothing is stored or
// sent: that is the caller's business.
void TableParamDefaut(Station& st);

}  // namespace le
