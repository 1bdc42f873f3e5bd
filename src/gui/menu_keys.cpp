#include "gui/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QVariant>

#include "platform/modal_stack.h"

namespace le::gui {

namespace {

constexpr const char* StopItemProperty = "leStopItem";

// The keys with which Qt gives a menu's current item.
bool givesItem(const QMenu* menu, int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            return true;
        case Qt::Key_Space: return menu->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, menu);
        default: return false;
    }
}

// The keys that move the current item (Home, End and the page keys only
// scroll a long menu).
bool movesItem(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default: return false;
    }
}

}  // namespace

void markStopItem(QAction& action, bool stop) {
    if (isStopItem(&action) != stop) action.setProperty(StopItemProperty, stop);
}

bool isStopItem(const QAction* action) { return action && action->property(StopItemProperty).toBool(); }

MenuKeys::MenuKeys() {
    if (qApp) qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

MenuKeys::Aim& MenuKeys::aimOf(QMenu* menu) {
    auto it = aims_.find(menu);
    if (it != aims_.end()) return *it;
    connect(menu, &QObject::destroyed, this, [this, menu] { aims_.remove(menu); });
    return aims_[menu];
}

void MenuKeys::moveByUser(QMenu* menu, QEvent* event) {
    QPointer<QMenu> alive = menu;
    passing_ = event;
    QCoreApplication::sendEvent(menu, event);
    passing_ = nullptr;
    if (!alive) return;
    Aim& aim = aimOf(menu);
    aim.aimed = menu->activeAction();
    aim.raisesAtAim = ModalStack::raises();
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::MouseMove && type != QEvent::KeyPress) || event == passing_)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu) return false;
    Aim& aim = aimOf(menu);
    if (type == QEvent::Show) {
        // Opened again: nothing in it is aimed at yet, and the mouse resting
        // where the menu opened aims at nothing.
        aim = Aim{nullptr, 0, QCursor::pos()};
        return false;
    }
    if (type == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (at == aim.pointer) return false;
        aim.pointer = at;
        moveByUser(menu, event);
        return true;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (movesItem(key)) {
        moveByUser(menu, event);
        return true;
    }
    if (!givesItem(menu, key)) return false;
    QAction* current = menu->activeAction();
    if (!isStopItem(current) || (aim.aimed == current && aim.raisesAtAim == ModalStack::raises())) return false;
    // Not aimed at: the key gives nothing.
    event->accept();
    return true;
}

}  // namespace le::gui
