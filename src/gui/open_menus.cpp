#include "gui/open_menus.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace le::gui {

bool menuOpen() { return QApplication::activePopupWidget() != nullptr; }

void onceNoMenuOpen(QObject* context, const std::function<void()>& act) {
    if (!menuOpen()) {
        act();
        return;
    }
    // Qt tells no one when a pop-up closes: looked at again shortly, often
    // enough that what waited follows the menu's end at once to the eye.
    constexpr int LookAgainMs = 20;
    QPointer<QObject> alive = context;
    QTimer::singleShot(LookAgainMs, context, [alive, act] {
        if (alive) onceNoMenuOpen(alive, act);
    });
}

void closeMenus() {
    // Each close ends one pop-up; a menu refusing to close ends the loop.
    QWidget* last = nullptr;
    while (QWidget* open = QApplication::activePopupWidget()) {
        if (open == last) break;
        last = open;
        open->close();
    }
}

}  // namespace le::gui
