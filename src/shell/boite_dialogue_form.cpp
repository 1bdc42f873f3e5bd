#include "shell/boite_dialogue_form.h"

namespace le {

BoiteDialogueForm::BoiteDialogueForm(Station& st) : StationForm(st, "BoiteDialogue") {}

}  // namespace le
