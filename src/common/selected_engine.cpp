#include "common/selected_engine.h"

#include <string>

#include "service/tests_materiel_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void SelectEngine(Station& st, int engineNumber) {
    st.s.SelectedLE = engineNumber;
    st.Log().Label66.setCaption("Selected LE = " + std::to_string(engineNumber));
    // The hardware-test window, while loaded, shows the engine its actions
    // reach.
    if (TestsMaterielForm* tests = st.TestsMateriel.peek(); tests && tests->onSelectedEngine)
        tests->onSelectedEngine();
}

}  // namespace le
