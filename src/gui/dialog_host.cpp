#include "gui/dialog_host.h"

#include <QApplication>
#include <QInputDialog>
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
        case vbOKCancel: return {{{B::Ok, vbOK}, {B::Cancel, vbCancel}}};
        case vbAbortRetryIgnore: return {{{B::Abort, vbAbort}, {B::Retry, vbRetry}, {B::Ignore, vbIgnore}}};
        case vbYesNoCancel: return {{{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}}};
        case vbYesNo: return {{{B::Yes, vbYes}, {B::No, vbNo}}};
        case vbRetryCancel: return {{{B::Retry, vbRetry}, {B::Cancel, vbCancel}}};
        default: return {{{B::Ok, vbOK}}};
    }
}

QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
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
    if (box.kind == "inputbox") {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, titleOf(box), qs(box.text), QLineEdit::Normal,
                                                   qs(box.input.value_or(std::string())), &ok);
        if (ok) box.input = ss(text);
        else box.input.reset();
        return ok ? vbOK : vbCancel;
    }
    QMessageBox mb(iconOf(box.flags), titleOf(box), qs(box.text), QMessageBox::NoButton, parent);
    const ButtonSet set = buttonsOf(box.flags);
    for (const auto& [b, answer] : set.buttons) mb.addButton(b);
    const std::size_t defaultIndex = (box.flags >> 8) & 3;  // default button 1, 2 or 3
    if (defaultIndex < set.buttons.size()) mb.setDefaultButton(set.buttons[defaultIndex].first);
    if (box.flags & vbSystemModal) mb.setWindowFlag(Qt::WindowStaysOnTopHint);
    mb.exec();
    const auto clicked = mb.standardButton(mb.clickedButton());
    for (const auto& [b, answer] : set.buttons)
        if (b == clicked) return answer;
    // Closed without a button: Cancel where there is one, else the only button.
    for (const auto& [b, answer] : set.buttons)
        if (answer == vbCancel) return answer;
    return set.buttons.size() == 1 ? set.buttons[0].second : vbCancel;
}

}  // namespace le::gui
