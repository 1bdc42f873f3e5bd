/*
 * Fills the station's warning box with a headline, detail lines and the time, then shows it. The
 * headline in Label1 also serves as the box's state: it decides whether a new file name joins
 * those already on display, and whether closing the box clears the lost-link counters.
 */
#include "common/warning_box.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/event_loop.h"
#include "service/dravo_parameters_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/saisie_form.h"
#include "station/station.h"

namespace le {

void AffAlarm(Station& st) {
    BoiteDialogueForm& box = st.BoiteDialogue();
    box.setCaption(" Warning !");
    box.Label1.setCaption("Alarm");
    // Brings the box back to one line after a list of file names made it taller.
    box.setDetailLines(1);
    EventLoop& loop = EventLoop::current();
    box.Label3.setCaption(loop.timeText() + " / " + loop.dateText());
    box.show();
}

void ShowFileNotWritten(Station& st, const std::string& fileName) {
    // The files named by the box shown now stay named with the new one.
    std::vector<std::string> names;
    // The old names are read before the box is filled again, because Label2 itself holds the list.
    // A hidden box, or one with another headline, contributes none.
    if (const BoiteDialogueForm* shown = st.BoiteDialogue.peek();
        shown && shown->visible() && shown->Label1.caption() == FileNotWrittenHeadline) {
        std::istringstream lines(shown->Label2.caption());
        for (std::string name; std::getline(lines, name);) names.push_back(name);
    }
    // A name already listed is not repeated, so the line count below equals the number of distinct
    // files.
    if (std::find(names.begin(), names.end(), fileName) == names.end()) names.push_back(fileName);
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "\n") + name;

    BoiteDialogueForm& box = st.BoiteDialogue();
    box.setCaption(" Warning !");
    box.Label1.setCaption(FileNotWrittenHeadline);
    box.Label2.setCaption(text);
    box.setDetailLines(static_cast<int>(names.size()));
    EventLoop& loop = EventLoop::current();
    box.Label3.setCaption(loop.timeText() + " / " + loop.dateText());
    box.show();
}

void MakeWayForWarningBox(BoiteDialogueForm& box) {
    Station& st = box.station();
    st.DravoParameters().hide();
    if (st.Saisie.loaded()) st.Saisie.unload();
}

void CloseWarningBox(BoiteDialogueForm& box) {
    // Tested before the box unloads, while its headline can still be read.
    if (box.Label1.caption() == LostLinkHeadline || box.Label1.caption() == OutOfStepHeadline) {
        SharedState& s = box.station().s;
        for (int i = 0; i < EngineCount; ++i) {
            s.NoCommTicks[i] = 0;
            s.NoCommReported[i] = 0;
        }
    }
    box.unloadMe();
}

}  // namespace le
