#include "gui/dialog_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/qt_convert.h"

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

}  // namespace

int showBox(ShownBox& box) {
    QWidget* parent = QApplication::activeWindow();
    // A box is modal: it opens in front of every window of the station, the
    // always-on-top ones included.
    QMessageBox mb(iconOf(box.flags), titleOf(box), qs(box.text), QMessageBox::NoButton, parent);
    mb.setWindowFlag(Qt::WindowStaysOnTopHint);
    const ButtonSet set = buttonsOf(box.flags);
    for (const auto& [b, answer] : set.buttons) mb.addButton(b);
    const std::size_t defaultIndex = (box.flags >> 8) & 3;  // default button 1, 2 or 3
    if (defaultIndex < set.buttons.size()) mb.setDefaultButton(set.buttons[defaultIndex].first);
    mb.exec();
    const auto clicked = mb.standardButton(mb.clickedButton());
    for (const auto& [b, answer] : set.buttons)
        if (b == clicked) return answer;
    // Closed without a button: Cancel where there is one, else the only button.
    for (const auto& [b, answer] : set.buttons)
        if (answer == AnswerCancel) return answer;
    return set.buttons.size() == 1 ? set.buttons[0].second : AnswerCancel;
}

}  // namespace le::gui
