#pragma once
// Start-up checks of the installation itself, besides its settings files:
//  - the temporary files that a save killed half-way left behind
//    (".<name>.tmp-XXXXXX") are removed from every folder the station writes
//    (the program folder, its Img, Images_Traces and Stat folders, and the
//    Windows folders of drive C:), each named in the error log;
//  - the files of secrets (the installation's settings file station.conf
//    with the default passwords, the password file, the counter reset codes'
//    file): when group or others may read or write one, or a folder stands
//    in its place, the error log and the error list say so (it should be an
//    owner-only file, chmod 600);
//  - a log that grows by appended lines (Histo.txt, Errors.log, the newest
//    day file of each engine in Stat, or whatever stands under its name)
//    that cannot be read (a file the station may not read, a folder or a
//    link to nothing in its place) is named with the reason in the error
//    log and the error list; one whose last line was cut by an end of the
//    station in the middle of an append is named there too, and the cut
//    line is ended with a line end at once (nothing of it lost, a line of
//    its own), so that it is said at one start only. An append ends the
//    cut line, so this check comes before anything of the start-up is
//    appended, Errors.log's lines included;
//  - the installation's settings file that cannot be used (empty, not text,
//    unreadable, a link to nothing) is said there too: it gives no default.
namespace le {

class Station;

void RemoveInterruptedSaves(Station& st);
void CheckInstallationSettingsAccess(Station& st);
void CheckAppendedLogs(Station& st);

}  // namespace le
