#pragma once
// While a pop-up menu is open, every press of the mouse goes to it, and a
// press outside it only takes it down (on X11 Qt hands such a press on to
// nothing). A stop control (Control::isStopControl) takes its click
// whatever stands: a press outside the open menus that lands on one takes
// the menus down and is taken by the stop, in the same press (its release
// is then nobody's). A press anywhere else keeps Qt's behaviour.
//
// One filter over every event of the application; where the press lands is
// asked of the screen (the window on top there), and the window that holds
// the control decides (FormWindow::takesPressThroughMenu).
#include <QObject>

namespace le::gui {

class PressThroughMenu : public QObject {
public:
    PressThroughMenu();
    ~PressThroughMenu() override;
    PressThroughMenu(const PressThroughMenu&) = delete;
    PressThroughMenu& operator=(const PressThroughMenu&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool releaseOwed_ = false;  // a press was taken by a stop: its release goes nowhere
};

}  // namespace le::gui
