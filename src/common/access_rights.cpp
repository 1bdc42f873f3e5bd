#include "common/access_rights.h"

#include "common/start_life.h"
#include "platform/form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void SetStationLocked(Station& st, bool locked) {
    st.s.LoginPending = locked ? 1 : 0;
    // Nothing that the operator started and that has not gone yet starts
    // behind the pane.
    if (locked) EndOperatorStartsBeforeWire(st, StartEnd::Locked);
    Form::setInputOwner(locked ? static_cast<Form*>(&st.Log()) : nullptr);
}

}  // namespace le
