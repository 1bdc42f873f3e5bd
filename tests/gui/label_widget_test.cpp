// An opaque label draws itself with its own colours and reuses pictures of
// its last looks: what reaches the screen must be exactly what a plain label
// with those colours in its palette shows, through every change of text,
// colours, border, alignment, enabled state, opacity and size.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "gui/label_widget.h"
#include "gui_test_support.h"

namespace le::gui {
namespace {

struct LabelLook {
    const char* text;
    QColor back;
    QColor fore;
    bool sunken;
    Qt::Alignment align;
    bool enabled;
    bool opaque = true;
};

// The plain label takes its colours in its palette, the station's through
// its own call.
void apply(QLabel& l, const LabelLook& k) {
    if (auto* kept = dynamic_cast<LabelWidget*>(&l)) {
        kept->setColours(k.back, k.fore, k.opaque);
    } else {
        QPalette pal = l.palette();
        pal.setColor(QPalette::Window, k.back);
        pal.setColor(QPalette::Active, QPalette::WindowText, k.fore);
        pal.setColor(QPalette::Inactive, QPalette::WindowText, k.fore);
        l.setPalette(pal);
        l.setAutoFillBackground(k.opaque);
    }
    l.setFrameStyle(k.sunken ? int(QFrame::WinPanel) | int(QFrame::Sunken) : int(QFrame::NoFrame));
    l.setAlignment(k.align | Qt::AlignTop);
    l.setEnabled(k.enabled);
    l.setText(QString::fromUtf8(k.text));
}

// What the screen shows of a widget (the window's backing store).
QImage onScreen(QWidget& window, QWidget& w) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.toImage().copy(QRect(w.mapTo(&window, QPoint(0, 0)), w.size()));
}

TEST(LabelWidget, ShowsWhatAFreshLabelShowsThroughEveryChange) {
    testApplication();
    QWidget window;
    window.resize(300, 120);
    LabelWidget kept(&window);
    QLabel fresh(&window);
    for (QLabel* l : {static_cast<QLabel*>(&kept), &fresh}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setMargin(0);
    }
    kept.setGeometry(10, 10, 90, 24);
    fresh.setGeometry(150, 10, 90, 24);
    window.show();

    const QColor green(0, 192, 0), grey(212, 208, 200), black(0, 0, 0), red(255, 0, 0);
    const LabelLook looks[] = {
        {"yes", green, black, true, Qt::AlignHCenter, true},  // one look: drawn as it is
        {"no", grey, black, true, Qt::AlignHCenter, true},    // the look changed: looks kept from here
        {"yes", green, black, true, Qt::AlignHCenter, true},
        {"no", grey, black, true, Qt::AlignHCenter, true},    // a look that came back: its picture made
        {"yes", green, black, true, Qt::AlignHCenter, true},
        {"no", grey, black, true, Qt::AlignHCenter, true},    // a kept picture again
        {"230", grey, red, false, Qt::AlignRight, true},
        {"231", grey, red, false, Qt::AlignRight, true},
        {"231", grey, red, false, Qt::AlignRight, false},  // greyed text
        {"yes", green, black, true, Qt::AlignHCenter, true},  // pushed out by now
        {"a longer text that wraps", grey, black, false, Qt::AlignLeft, true},
        {"see-through", grey, red, false, Qt::AlignLeft, true, false},  // drawn by the label itself
        {"opaque again", green, black, true, Qt::AlignLeft, true},
    };
    int step = 0;
    for (const LabelLook& k : looks) {
        SCOPED_TRACE(step++);
        apply(kept, k);
        apply(fresh, k);
        const QImage a = onScreen(window, kept), b = onScreen(window, fresh);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b);
    }
    // A new size draws the new size, not a kept picture of the old one.
    kept.resize(60, 40);
    fresh.resize(60, 40);
    EXPECT_EQ(onScreen(window, kept), onScreen(window, fresh));
    QFont big = kept.font();
    big.setPointSize(big.pointSize() + 4);
    kept.setFont(big);
    fresh.setFont(big);
    EXPECT_EQ(onScreen(window, kept), onScreen(window, fresh));
}

}  // namespace
}  // namespace le::gui
