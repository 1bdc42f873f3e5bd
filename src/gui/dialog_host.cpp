#include "gui/dialog_host.h"

#include <map>

#include <QApplication>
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
#include "platform/modal_stack.h"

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

void takeDownBoxes() {
    const auto up = boxesUp();
    for (const auto& [serial, box] : up) {
        if (!box) continue;
        QObject::disconnect(box, nullptr, nullptr, nullptr);
        Dialogs::instance().forget(serial);
        delete box.data();
    }
    boxesUp().clear();
}

QWidget* standingBox(std::uint64_t serial) {
    const auto it = boxesUp().find(serial);
    return it == boxesUp().end() ? nullptr : it->second.data();
}

namespace {

// Once a box has gone, the window that holds the input then, or else the
// one that was active when the box opened, is active again (once the
// window manager has done what it does as a window closes). A pop-up menu
// opened meanwhile stays open (the box may go by the station's own word
// while the user works in a menu); a box that stands in front now (raised
// by what followed an answer) keeps the activation.
void giveBackActivation(const QPointer<QWidget>& owner, const std::function<QWidget*()>& holder) {
    QTimer::singleShot(0, [owner, holder] {
        QObject* context = owner ? static_cast<QObject*>(owner.data()) : qApp;
        onceNoMenuOpen(context, [owner, holder] {
            if (ModalStack::front().box != 0) return;
            if (QWidget* h = holder ? holder() : nullptr) h->activateWindow();
            else if (owner && owner->isVisible()) owner->activateWindow();
        });
    });
}

// A box of its own: a window that outlives the window it was raised over
// (a dialog that closes meanwhile does not take it along), deleted once it
// closes.
QMessageBox* newBox(const ShownBox& box, const ButtonSet& set) {
    auto* mb = new QMessageBox();
    mb->setAttribute(Qt::WA_DeleteOnClose);
    dress(*mb, box, set);
    markStanding(mb, box.serial);
    return mb;
}

}  // namespace

void showAsk(const ShownBox& box, const std::function<QWidget*()>& holder) {
    // It takes the user's input to itself until it is answered, and nothing
    // waits for it: the station goes on, and the answer (the button clicked,
    // or, closed without one, Cancel where there is one, else its only
    // button) reaches its continuation when the user gives it.
    QPointer<QWidget> owner = QApplication::activeWindow();
    const ButtonSet set = buttonsOf(box.flags);
    QMessageBox* mb = newBox(box, set);
    const std::uint64_t serial = box.serial;
    const int closed = closedAnswer(box.flags);
    // Gone without a word (the program ends): answered as closed, once.
    QObject::connect(mb, &QObject::destroyed, [serial, closed] { Dialogs::instance().answer(serial, closed); });
    QObject::connect(mb, &QDialog::finished, mb, [mb, set, serial, closed, owner, holder] {
        const QMessageBox::StandardButton clicked = mb->standardButton(mb->clickedButton());
        int answer = closed;
        for (const auto& [b, a] : set.buttons)
            if (b == clicked) answer = a;
        giveBackActivation(owner, holder);
        Dialogs::instance().answer(serial, answer);
    });
    showInFront(mb);
}

void showNotice(const ShownBox& box, const std::function<QWidget*()>& holder) {
    // It takes the user's input to itself until OK, as a box that asks
    // does, but nothing waits for it: the box goes when OK is pressed.
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox* mb = newBox(box, buttonsOf(box.flags));
    const std::uint64_t serial = box.serial;
    QObject::connect(mb, &QObject::destroyed, [serial] { Dialogs::instance().boxClosed(serial); });
    QObject::connect(mb, &QDialog::finished, [owner, serial, holder] {
        Dialogs::instance().boxClosed(serial);
        giveBackActivation(owner, holder);
    });
    showInFront(mb);
}

}  // namespace le::gui
