#pragma once
// LE1's light regulation on its LFC-3 level, run by LE1's gate step at every
// tick inside the open gate while LE1's LFC-2 probe box is ticked.
namespace le {

class Station;

void RegulationLFC3LE1(Station& st);

}  // namespace le
