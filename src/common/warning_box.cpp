#include "common/warning_box.h"

#include "platform/event_loop.h"
#include "shell/boite_dialogue_form.h"
#include "station/station.h"

namespace le {

void AffAlarm(Station& st) {
    BoiteDialogueForm& box = st.BoiteDialogue();
    box.setCaption(" Warning !");
    box.Label1.setCaption("Alarm");
    EventLoop& loop = EventLoop::current();
    box.Label3.setCaption(loop.timeText() + " / " + loop.dateText());
    box.show();
}

}  // namespace le
