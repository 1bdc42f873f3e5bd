#pragma once
// The settings files that the start-up reads, or creates with their default
// contents when they are missing, one routine per file. All of them lie in
// the program folder except the password file (fixed path).
//
// An existing file is never rewritten here. An item that cannot be taken (a
// short file, a text where a number is read, a value out of range) leaves
// its target with its default: a program-wide variable keeps the value the
// default file would give it, a control keeps its present state; the next
// item is still read, and the start-up goes on.
#include <string>

namespace le {

class LineItemWriter;
class Station;

std::string programFile(const Station& st, const std::string& name);

// What stands in place of a file the start-up did not find ("a folder", "a
// link to ..., which does not exist"); empty when nothing does.
std::string standingInPlace(const std::string& winPath);
// Whether the start-up may write a settings file it did not find: true when
// nothing stands in its place. A folder, a link to nothing or anything else
// that is not a file is said once in the error log and left as it is (the
// start-up goes on with the defaults in hand).
bool mayCreate(Station& st, const std::string& name, const std::string& winPath);
// A missing settings file just written with its defaults: one that could not
// be written (a folder that cannot be written, a full disk) is named in the
// error log; the start-up goes on with the defaults in hand.
void noteCreated(Station& st, const std::string& name, bool written);
// Writes the missing settings file of the program folder with its defaults
// when nothing stands in its place, and notes it.
void createDefaults(Station& st, const std::string& name, const LineItemWriter& w);

void startupPowerSetpoints(Station& st);     // ConsignePW2.ini (also the power slider)
void startupWindowPosition(Station& st);     // AdressesFenetresStart.ini
void startupDayBars(Station& st);            // today's day-bar bitmaps into SelectionStart
void startupLfc2References(Station& st);     // Level.LFC2b.ini
void startupLfc3References(Station& st);     // Level.LFC3b.ini (into RefLevelTrigLFC3)
void startupQthAlarmState(Station& st);      // StatusHalogen.ini (into Halogen)
void startupPortFile(Station& st);           // ParamComx2.ini, created only
void startupQthThreshold(Station& st);       // Consigne.ini (into Halogen)
void startupLfcAlarmLimits(Station& st);     // ConsSliderLCF.ini (into ControlLfcAlarm)
void startupNsFile(Station& st);             // NS.ini, created only
void startupTypeFile(Station& st);           // TypeFile.ini, created only
void startupCocheSelect(Station& st);        // CocheSelect.ini (into SoftwareSettings.Check2)
void startupCoefficients(Station& st);       // Coefficients2.ini
void startupQthSwitch(Station& st);          // StartHalogen.ini (arms Log.Timer15)
void startupHistory(Station& st);            // Histo.txt, created empty
void startupRegisters(Station& st);          // ParamSt.ini (into DravoParameters.Label59)
void startupPasswordFile(Station& st);       // C:\WINDOWS\system32\Name.inc, created only
void startupShtReference(Station& st);       // SHTConsigne.ini (into SHTPC)
void startupShtAlarmState(Station& st);      // SHTPCStatusHal.ini (into SHTPC)
void startupPowerCells(Station& st);         // ConsignePW2.ini again, into the "PWR in" cells

}  // namespace le
