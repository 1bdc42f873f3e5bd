#include "shell/configuration_rs232_form.h"

namespace le {

ConfigurationRS232Form::ConfigurationRS232Form(Station& st) : StationForm(st, "ConfigurationRS232") {}

}  // namespace le
