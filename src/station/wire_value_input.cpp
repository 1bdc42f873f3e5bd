// The value input box Saisie: the line it edits, "OK" and "Cancel".
#include "shell/saisie_form.h"
#include "shell/value_input.h"
#include "station/wiring.h"

namespace le {

void wireSaisie(SaisieForm& w) {
    w.onLoad = [&w] { TakeEditedLine(w); };
    w.ValidationSaisie.onClick = [&w] { AcceptValueInput(w); };
    w.AnnulerSaisie.onClick = [&w] { CancelValueInput(w); };
}

}  // namespace le
