#pragma once
// The symmetric-cycle panel of the start-selection window (its seventeen
// controls below the rows): shown for a bar whose row runs Sym cycles,
// hidden for the others. The bar editor and the list modes call these.
namespace le {

class Station;

void ConfigSym(Station& st);     // shows the panel
void ConfigNormal(Station& st);  // hides it

}  // namespace le
