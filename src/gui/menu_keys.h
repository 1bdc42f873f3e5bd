#pragma once
// The keys in the pop-up menus. Qt gives a menu's current item to Enter,
// Return or Space, whatever made it current: Enter on a menu with no current
// item makes its first enabled item current, and the next Enter gives it.
// While a notice or a box stands, only a menu's stop items take a choice, so
// two presses of Enter meant for "the box" (which a menu open over it keeps
// off the screen) would stop an engine.
//
// So a stop item (one whose design marks it reachable under a modal: the
// row menu's "Stop" and "Stop All LE", the trace menu's "Stop LE") takes a
// key only when the user aimed at it: moved to it with the keyboard or the
// mouse after the menu opened and after the last notice or box came to
// stand in front (ModalStack::raises). Any other key that would give it is
// swallowed; the item stays current, and one move onto it again aims it. A
// click on a stop item acts at once, as ever. The other items keep Qt's
// keys.
#include <cstdint>

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QMenu;

namespace le::gui {

// Marks a menu's action as a stop item (or not).
void markStopItem(QAction& action, bool stop);
bool isStopItem(const QAction* action);

class MenuKeys : public QObject {
public:
    MenuKeys();
    ~MenuKeys() override;
    MenuKeys(const MenuKeys&) = delete;
    MenuKeys& operator=(const MenuKeys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Aim {
        QPointer<QAction> aimed;        // the item the user moved to last
        std::uint64_t raisesAtAim = 0;  // notices and boxes come by then
        QPoint pointer;                 // where the mouse was last seen
    };
    Aim& aimOf(QMenu* menu);
    // The user's move (a key that moves the current item, the mouse moved):
    // the menu takes it first, and the item current then is aimed at.
    void moveByUser(QMenu* menu, QEvent* event);

    QHash<QMenu*, Aim> aims_;
    const QEvent* passing_ = nullptr;  // the move being handed to the menu
};

}  // namespace le::gui
