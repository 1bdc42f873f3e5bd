#include "common/selected_engine.h"

#include <string>

#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void SelectEngine(Station& st, int engineNumber) {
    st.s.SelectedLE = engineNumber;
    st.Log().Label66.setCaption("Selected LE = " + std::to_string(engineNumber));
}

}  // namespace le
