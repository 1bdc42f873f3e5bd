// The COM-port window ConfigurationRS232: its rows are filled from the
// settings file when it loads, and "OK" stores the choices and activates the
// ports.
#include "shell/com_port_choices.h"
#include "shell/configuration_rs232_form.h"
#include "station/wiring.h"

namespace le {

void wireConfigurationRS232(ConfigurationRS232Form& w) {
    w.Command1.onClick = [&w] { ConfirmComPortChoices(w); };
    w.onLoad = [&w] { ShowComPortChoices(w); };
}

}  // namespace le
