#pragma once
// The start-up initialiser: the one tick of the main window's Log.Timer1,
// 100 ms after the window opens. It runs to its end without pumping events:
// title and size, access mode, program folder, image folders, every settings
// file read (or created with its defaults), the fixed tables, the windows
// whose controls hold settings loaded hidden, the menus locked when the
// start-up password option is set, and the "Connect/Disconnect" timer armed.
//
// A step that fails (a file that cannot be read as expected, a value a
// control cannot take) is passed over: the start-up always reaches its end.
namespace le {

class Station;

void StartupInitialiser(Station& st);

// The program folder's two image folders, created when the folder holds no
// entry of that exact name.
void makeImageFolders(Station& st);

}  // namespace le
