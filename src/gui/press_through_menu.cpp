#include "gui/press_through_menu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "gui/form_window.h"
#include "gui/open_menus.h"

namespace le::gui {

namespace {

// Whether the point lies on an open pop-up menu (a submenu included).
bool onAMenu(QPoint global) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup && w->geometry().contains(global)) return true;
    return false;
}

}  // namespace

PressThroughMenu::PressThroughMenu() {
    if (qApp) qApp->installEventFilter(this);
}

PressThroughMenu::~PressThroughMenu() {
    if (qApp) qApp->removeEventFilter(this);
}

bool PressThroughMenu::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && releaseOwed_) {
        // The press went to the stop as its whole click: its release lands
        // wherever the pointer is then, and must not act there.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        releaseOwed_ = false;
        event->accept();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    // A release that never came to the application (let go over another
    // program's window) is owed no more once the next press comes.
    releaseOwed_ = false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton || !menuOpen()) return false;
    const QPoint global = press->globalPosition().toPoint();
    if (onAMenu(global)) return false;
    // The window on top at that point of the screen, and its widget there.
    QWidget* target = QApplication::widgetAt(global);
    auto* window = target ? dynamic_cast<FormWindow*>(target->window()) : nullptr;
    if (!window || !window->takesPressThroughMenu || !window->takesPressThroughMenu(target)) return false;
    releaseOwed_ = true;
    event->accept();
    return true;
}

}  // namespace le::gui
