#include "common/access_rights.h"

#include "platform/form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void SetStationLocked(Station& st, bool locked) {
    st.s.LoginPending = locked ? 1 : 0;
    Form::setInputOwner(locked ? static_cast<Form*>(&st.Log()) : nullptr);
}

}  // namespace le
