#include "shell/software_settings_form.h"

namespace le {

SoftwareSettingsForm::SoftwareSettingsForm(Station& st) : StationForm(st, "SoftwareSettings") {}

}  // namespace le
