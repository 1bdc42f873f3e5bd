// Every window of the station at its design state: no caption of a label,
// button, check box, option button or frame is wider than its control in the
// font the renderer draws it with. A label or a button may take several lines
// when its height holds them.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QStyle>
#include <sstream>

#include "gui/qt_convert.h"
#include "link/io_viewer.h"
#include "common/warning_box.h"
#include "shell/boite_dialogue_form.h"
#include "shell/log_form.h"
#include "station_gui_fixture.h"

namespace le::gui {
namespace {

// The room a caption has inside its control, in pixels, and whether it may
// wrap onto further lines.
struct Room {
    double width = 0;
    double height = 0;
    bool wraps = false;
};

double indicatorRoom(QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
    QStyle* style = QApplication::style();
    return style->pixelMetric(indicator) + style->pixelMetric(spacing);
}

std::optional<std::pair<std::string, Room>> captionOf(const Control& c) {
    const double w = px(c.left() + c.width()) - px(c.left());
    const double h = px(c.top() + c.height()) - px(c.top());
    if (auto* l = dynamic_cast<const Label*>(&c)) {
        const double frame = l->borderStyle() == 1 ? 4 : 0;
        return std::make_pair(l->caption(), Room{w - frame, h - frame, true});
    }
    if (auto* b = dynamic_cast<const CommandButton*>(&c))
        // A button's caption keeps a few pixels off its edges; it wraps at
        // blanks onto further lines.
        return std::make_pair(b->caption(), Room{w - 6, h - 4, true});
    if (auto* b = dynamic_cast<const CheckBox*>(&c))
        return std::make_pair(b->caption(),
                              Room{w - indicatorRoom(QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing), h, false});
    if (auto* b = dynamic_cast<const OptionButton*>(&c))
        return std::make_pair(
            b->caption(),
            Room{w - indicatorRoom(QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing), h, false});
    if (auto* f = dynamic_cast<const Frame*>(&c))
        // The caption stands on the frame's top edge, 8 pixels in.
        return std::make_pair(f->caption(), Room{w - 10, h, false});
    return std::nullopt;
}

// Empty when the caption fits, else what is wrong.
std::string misfit(const Control& c) {
    auto caption = captionOf(c);
    if (!caption) return {};
    // Blanks at the end of a caption show nothing.
    std::string text = caption->first;
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) return {};
    const Room room = caption->second;
    const QFontMetricsF fm(toQFont(c.font()));
    const QString q = qs(text);
    const double width = fm.horizontalAdvance(q);
    if (width <= room.width + 0.5) return {};
    if (room.wraps) {
        // Wrapped at blanks within the label's width, its lines must all
        // stand in its height, and no word may be wider than the label.
        const QRectF r = fm.boundingRect(QRectF(0, 0, room.width, 1e6), Qt::TextWordWrap, q);
        if (r.width() <= room.width + 0.5 && r.height() <= room.height + 0.5) return {};
    }
    std::ostringstream out;
    out << "\"" << text << "\" needs " << width << " px, has " << room.width << " x " << room.height << " ("
        << c.font().name << " " << c.font().size << (c.font().bold ? " bold" : "") << ")";
    return out.str();
}

using CaptionFitTest = StationGuiFixture;

TEST_F(CaptionFitTest, EveryCaptionFitsItsControl) {
    Station& s = station();
    int checked = 0;
    for (FormSlotBase* slot : s.windowSlots()) {
        Form& form = slot->form();  // the window at its design state, loaded
        for (const Control* c : form.controls()) {
            if (!captionOf(*c)) continue;
            ++checked;
            EXPECT_EQ(misfit(*c), "") << form.name() << "." << c->fullName();
        }
    }
    EXPECT_GT(checked, 300) << "every window was looked at";
}

// Texts the station writes at run time into controls sized for them: the
// lost-link lines of the warning box and the rows of the I/O panel.
TEST_F(CaptionFitTest, RunTimeTextsFitTheirPlaces) {
    Station& s = station();
    BoiteDialogueForm& box = s.BoiteDialogue();
    box.Label1.setCaption("No communication with machine");
    box.Label2.setCaption("         System!");
    box.Label3.setCaption("08:00:00 / 14/12/2026");
    for (Label* l : {&box.Label1, &box.Label2, &box.Label3}) EXPECT_EQ(misfit(*l), "") << l->fullName();
    box.Label1.setCaption("Frames out of step with machine");
    EXPECT_EQ(misfit(box.Label1), "") << box.Label1.fullName();

    // The file box naming several files, one a line: each line within the
    // label's width, all of them within its height.
    for (const char* name : {"LE-1_14.12.2026.cvs", "Histo.txt", "14.12.2026_02.bmp", "Errors.log"})
        ShowFileNotWritten(s, name);
    const QFontMetricsF fm(toQFont(box.Label2.font()));
    const QStringList lines = qs(box.Label2.caption()).split('\n');
    const Room room = captionOf(box.Label2)->second;
    EXPECT_EQ(lines.size(), 4);
    for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), room.width + 0.5) << line.toStdString();
    EXPECT_LE(fm.lineSpacing() * lines.size(), room.height + 0.5);
    EXPECT_LE(box.Label2.top() + box.Label2.height(), box.Label3.top()) << "the names run into the time";
    EXPECT_LE(box.Label3.top() + box.Label3.height(), box.height()) << "the time below the window's edge";

    // Every row of the I/O panel, speeds included, within the panel.
    for (int k = 0; k < FrameSlotCount; ++k) s.s.FrameTable(k, 0) = 200;
    s.s.TachoM[0] = s.s.TachoV1[0] = s.s.TachoV2[0] = 200;
    PictureBox& panel = s.Log().Picture22;
    const std::vector<std::string> rows = IoViewerRows(s.s, 0);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(FrameSlotCount));
    for (const std::string& row : rows) {
        std::string shown = row;
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_LE(IoViewerRowX + panel.textWidth(shown), panel.width()) << shown;
    }
    EXPECT_LE(IoViewerFirstRowY + FrameSlotCount * IoViewerRowPitch, panel.height());
}

}  // namespace
}  // namespace le::gui
