#pragma once
// The warning box: the station's alarm window. Three lines of red text under
// a frame that blinks red, kept above every other window, closed only by its
// "OK". Alarms fill it through AffAlarm (warning_box.h), where the work of
// its loading and of its "OK" is too; the lost-link watchdog fills all three
// lines itself.
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

// Headlines of the lost-link box: a board that sends nothing, and one whose
// frames come but never in step. Its "OK" re-arms the lost-link report.
inline constexpr const char* LostLinkHeadline = "No communication with machine";
inline constexpr const char* OutOfStepHeadline = "Frames out of step with machine";
// Headline of the box that names a file the station could not write.
inline constexpr const char* FileNotWrittenHeadline = "File not written";

class BoiteDialogueForm : public StationForm {
public:
    explicit BoiteDialogueForm(Station& st);

    PictureBox Picture1{this, "Picture1"};
    Line Line1{this, "Line1"};  // the four sides of the blinking frame
    Line Line2{this, "Line2"};
    Line Line3{this, "Line3"};
    Line Line4{this, "Line4"};
    Label Label1{this, "Label1"};  // headline
    Label Label2{this, "Label2"};  // detail
    Label Label3{this, "Label3"};  // time line
    CommandButton OkValide{this, "OkValide"};
    Timer Timer1{this, "Timer1"};  // 500 ms, on: frame red
    Timer Timer2{this, "Timer2"};  // 500 ms, off: frame grey

    void load() override;

    // The detail line's height in lines of text (one for an alarm, one for
    // each file named in the file box): the lines below it, the frame and
    // "OK" move down, and the window grows, by DetailLineHeight each.
    void setDetailLines(int lines);
    static constexpr int DetailLineHeight = 300;

private:
    void setFrameColor(Color c);
    void drawPicture();
};

}  // namespace le
