/*
 * Lays out a top-level window as an optional menu bar above a client area, and hands what the user
 * does to the window to replaceable callbacks. Each event handler tests its callback before
 * calling it, so an unset one is skipped. The client area paints from its own copy of the drawing,
 * and setImage limits the repaint to what that copy reports as changed.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>

namespace le::gui {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {}

void ClientArea::setImage(const QImage& image, std::optional<QRect> changed) {
    // No value means the whole area must be repainted; an empty rectangle means no pixel differed,
    // so no paint is asked for.
    const std::optional<QRect> repaint = image_.update(image, changed);
    if (!repaint) update();
    else if (!repaint->isEmpty()) update(*repaint);
}

void ClientArea::paintEvent(QPaintEvent*) {
    if (image_.image().isNull()) return;  // the back colour alone (auto-filled)
    QPainter p(this);
    p.drawImage(0, 0, image_.image());
}

FormWindow::FormWindow() : menuBar_(new QMenuBar(this)), client_(new ClientArea(this)) {
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    client_->setAutoFillBackground(true);
    client_->setMouseTracking(true);
    layoutChildren();
}

void FormWindow::setMenuBarShown(bool shown) {
    if (shown == menuShown_) return;
    menuShown_ = shown;
    menuBar_->setVisible(shown);
    layoutChildren();
}

// With a bar 22 pixels high in a window of 300, the client starts at 22 and is 278 high; a window
// shorter than the bar gives it height 0, not a negative one.
void FormWindow::layoutChildren() {
    const int top = menuShown_ ? menuBar_->sizeHint().height() : 0;
    if (menuShown_) menuBar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormWindow::detach() {
    onCloseBox = nullptr;
    onUserMove = nullptr;
    onUserResize = nullptr;
    onUserState = nullptr;
    onKey = nullptr;
    onTab = nullptr;
    onActivated = nullptr;
    takesUserAction = nullptr;
    takesPressThroughMenu = nullptr;
}

bool FormWindow::focusNextPrevChild(bool next) {
    // The window's tab order is its form's.
    if (onTab && onTab(!next)) return true;
    return QWidget::focusNextPrevChild(next);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The form decides (its query-unload may refuse); it hides or unloads
    // the window itself when it closes.
    e->ignore();
    if (onCloseBox) onCloseBox();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    layoutChildren();
    // Only a resize coming from the window system is reported; others just lay the children out.
    if (e->spontaneous() && onUserResize) onUserResize(e->size());
}

void FormWindow::moveEvent(QMoveEvent* e) {
    if (e->spontaneous() && onUserMove) onUserMove(frameGeometry().topLeft());
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && onActivated) onActivated();
    if (e->type() == QEvent::WindowStateChange && e->spontaneous() && onUserState) {
        const Qt::WindowStates s = windowState();
        // Minimised is tested first, so a window both minimised and maximised reports 1.
        onUserState(s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0);
    }
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Keypad Enter counts as Return, hence the keypad modifier is masked out below; Shift+Return
    // still goes to QWidget.
    const int key = e->key() == Qt::Key_Enter ? Qt::Key_Return : e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Escape) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && onKey && onKey(key)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace le::gui
