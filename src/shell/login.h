#pragma once
// The operator/service login of the main window: the login pane behind which
// the window opens when the start-up password option is ticked, the password
// check against the password file, and the set-up of the window for the
// chosen access mode.
#include <string>

namespace le {

class Station;
struct SharedState;

// The fixed Windows path of the password file (two quoted lines: operator's
// password, then service password).
inline constexpr const char* PasswordFilePath = "C:\\WINDOWS\\system32\\Name.inc";

// Log.Timer2: opens the login pane when the start-up password option is set.
void OpenLoginPane(Station& st);
// "Validation" (or Enter in the password box): checks the typed password.
void ValidateLogin(Station& st);
// Sets the main window up for mode 0 (operator) or 1 (service).
void ApplyAccessMode(Station& st, int mode);
// "Start in Mode (Password)": brings the pane back when the option is set.
void StartInPasswordMode(Station& st);

}  // namespace le
