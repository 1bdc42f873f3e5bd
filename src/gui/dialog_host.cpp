#include "gui/dialog_host.h"

#include <map>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "gui/input_gate.h"
#include "gui/open_menus.h"
#include "gui/qt_convert.h"
#include "gui/window_frame.h"

namespace le::gui {

namespace {

struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;  // in the order shown, with the answer
};

ButtonSet buttonsOf(int flags) {
    using B = QMessageBox;
    switch (flags & 7) {
        case BoxOkCancel: return {{{B::Ok, AnswerOk}, {B::Cancel, AnswerCancel}}};
        case BoxAbortRetryIgnore: return {{{B::Abort, AnswerAbort}, {B::Retry, AnswerRetry}, {B::Ignore, AnswerIgnore}}};
        case BoxYesNoCancel: return {{{B::Yes, AnswerYes}, {B::No, AnswerNo}, {B::Cancel, AnswerCancel}}};
        case BoxYesNo: return {{{B::Yes, AnswerYes}, {B::No, AnswerNo}}};
        case BoxRetryCancel: return {{{B::Retry, AnswerRetry}, {B::Cancel, AnswerCancel}}};
        default: return {{{B::Ok, AnswerOk}}};
    }
}

QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0x70) {
        case BoxCritical: return QMessageBox::Critical;
        case BoxQuestion: return QMessageBox::Question;
        case BoxExclamation: return QMessageBox::Warning;
        case BoxInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// A box without a title of its own carries the program's name.
QString titleOf(const ShownBox& box) {
    return box.title.empty() ? QCoreApplication::applicationName() : qs(box.title);
}

// Qt sizes a box to its text and buttons, and leaves its title only a
// little room: the window manager draws the title in a bold face of its own
// beside its icon and its buttons, and a short text under " Warning!" left
// it "W...ng!". The box is made as wide as its title needs there: the
// title's width in a bold face a quarter larger than the application's
// (the window manager's may be larger), and the room of four title-bar
// buttons and the frame's margins.
void keepTitleWhole(QMessageBox& mb) {
    constexpr int TitleBarButtonsRoom = 4 * 24 + 2 * 12;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int title = QFontMetrics(font).horizontalAdvance(mb.windowTitle());
    const int width = title + title / 4 + TitleBarButtonsRoom;
    auto* grid = qobject_cast<QGridLayout*>(mb.layout());
    if (!grid) return;
    // A row of its own under the others: the box is laid out at least that
    // wide (the box's own sizing takes the layout's minimum width).
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A box as the station's code asked for it: its title, text, icon and
// buttons, the default one marked. It opens in front of every window of the
// station, the always-on-top ones included.
void dress(QMessageBox& mb, const ShownBox& box, const ButtonSet& set) {
    // Not Qt's own modality, which a message box takes by default: the
    // input gate keeps the other windows from the user, the stops excepted.
    mb.setWindowModality(Qt::NonModal);
    mb.setIcon(iconOf(box.flags));
    mb.setWindowTitle(titleOf(box));
    mb.setText(qs(box.text));
    mb.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (const auto& [b, answer] : set.buttons) mb.addButton(b);
    const std::size_t defaultIndex = (box.flags >> 8) & 3;  // default button 1, 2 or 3
    if (defaultIndex < set.buttons.size()) mb.setDefaultButton(set.buttons[defaultIndex].first);
    keepTitleWhole(mb);
}

// The boxes on the screen by their serials.
std::map<std::uint64_t, QPointer<QMessageBox>>& boxesUp() {
    static std::map<std::uint64_t, QPointer<QMessageBox>> up;
    return up;
}

// The box known to the gate and to the renderer until it goes.
void markStanding(QMessageBox* mb, std::uint64_t serial) {
    InputGate::markBox(mb, serial);
    boxesUp()[serial] = mb;
    QObject::connect(mb, &QObject::destroyed, [serial] { boxesUp().erase(serial); });
}

// Ends a box's wait when the box is hidden without an answer (taken down
// with the window it was raised over), as a dialog's own loop ends then.
class EndWaitOnHide : public QObject {
public:
    explicit EndWaitOnHide(QEventLoop& wait) : wait_(wait) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Not a hide of the window manager's (the box minimised).
        if (e->type() == QEvent::Hide && !e->spontaneous()) wait_.quit();
        return false;
    }

private:
    QEventLoop& wait_;
};

// Shows a box in front of every window; it takes the keyboard when the
// station has it then (a window of the station is active: a window manager
// that keeps a new window from taking the activation from the window the
// user clicked last would leave it without, and then no window of the
// station could take a key or the first click; another program the user
// works in keeps the keyboard). Qt takes every open pop-up menu down as it
// shows a window: a box raised while a menu is open comes up once the menu
// has closed, which stays open and working meanwhile (the box stands all
// the same: the menu's items other than its stops grey).
void showInFront(QMessageBox* mb) {
    onceNoMenuOpen(mb, [mb] {
        const bool stationActive = QApplication::activeWindow() != nullptr;
        mb->show();
        if (!stationActive) return;
        mb->raise();
        mb->activateWindow();
        activateForUser(mb);
    });
}

}  // namespace

QWidget* standingBox(std::uint64_t serial) {
    const auto it = boxesUp().find(serial);
    return it == boxesUp().end() ? nullptr : it->second.data();
}

int showBox(ShownBox& box) {
    // A box that waits: the station's code goes on once it is answered, in
    // a nested loop (timers and serial events go on meanwhile).
    // Raised over the station's active window (a box that tells is no
    // window to raise it over: it goes with its OK).
    QWidget* opener = QApplication::activeWindow();
    auto* mb = new QMessageBox(qobject_cast<QMessageBox*>(opener) ? nullptr : opener);
    QPointer<QMessageBox> alive = mb;
    const ButtonSet set = buttonsOf(box.flags);
    dress(*mb, box, set);
    markStanding(mb, box.serial);
    QEventLoop wait;
    QObject::connect(mb, &QDialog::finished, &wait, &QEventLoop::quit);
    QObject::connect(mb, &QObject::destroyed, &wait, &QEventLoop::quit);
    EndWaitOnHide endOnHide(wait);
    mb->installEventFilter(&endOnHide);
    // It takes the keyboard when the station has it (as a box that tells).
    const bool showsNow = !menuOpen();
    showInFront(mb);
    if (!showsNow || mb->isVisible()) wait.exec();
    // A box taken away with the window it was raised over answers as closed.
    const auto clicked = alive ? alive->standardButton(alive->clickedButton()) : QMessageBox::NoButton;
    if (alive) {
        alive->removeEventFilter(&endOnHide);
        alive->hide();
        alive->deleteLater();
    }
    for (const auto& [b, answer] : set.buttons)
        if (b == clicked) return answer;
    // Closed without a button: Cancel where there is one, else the only button.
    for (const auto& [b, answer] : set.buttons)
        if (answer == AnswerCancel) return answer;
    return set.buttons.size() == 1 ? set.buttons[0].second : AnswerCancel;
}

void showNotice(const ShownBox& box, const std::function<QWidget*()>& holder) {
    // It takes the user's input to itself until OK, as a box that waits
    // does, but nothing waits for it: the box goes when OK is pressed, and
    // the window that holds the input then, or else the one that was active
    // when it opened, is active again (once the window manager has done what
    // it does as a window closes).
    // The box is a window of its own: it outlives the window it was raised
    // over (a dialog that closes meanwhile does not take it along).
    QPointer<QWidget> owner = QApplication::activeWindow();
    auto* mb = new QMessageBox();
    mb->setAttribute(Qt::WA_DeleteOnClose);
    dress(*mb, box, buttonsOf(box.flags));
    markStanding(mb, box.serial);
    const std::uint64_t serial = box.serial;
    QObject::connect(mb, &QObject::destroyed, [serial] { Dialogs::instance().boxClosed(serial); });
    QObject::connect(mb, &QDialog::finished, [owner, serial, holder] {
        Dialogs::instance().boxClosed(serial);
        // A pop-up menu opened meanwhile stays open (the box may go by
        // the station's own word while the user works in a menu).
        QTimer::singleShot(0, [owner, holder] {
            QObject* context = owner ? static_cast<QObject*>(owner.data()) : qApp;
            onceNoMenuOpen(context, [owner, holder] {
                if (QWidget* h = holder ? holder() : nullptr) h->activateWindow();
                else if (owner && owner->isVisible()) owner->activateWindow();
            });
        });
    });
    showInFront(mb);
}

}  // namespace le::gui
