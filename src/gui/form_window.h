#pragma once
// The top-level widget of a window: an optional menu bar above the client
// area that holds the controls. What the user does to the window itself
// (close box, moving, resizing, Enter and Escape) goes to the callbacks.
#include <functional>

#include <QImage>
#include <QMenuBar>
#include <QWidget>
#include <optional>

#include "gui/image_copy.h"

namespace le::gui {

// The client area: the window's back colour, then what is drawn on the
// window itself (its own persistent surface), under every control.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);
    // The window's drawing; changed: the pixels that differ from the one
    // shown so far, when known (only they are drawn again).
    void setImage(const QImage& image, std::optional<QRect> changed = std::nullopt);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ImageCopy image_;
};

class FormWindow : public QWidget {
public:
    FormWindow();

    QWidget* client() const { return client_; }
    ClientArea* clientArea() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // Shows or hides the menu bar and lays the client area out below it.
    void setMenuBarShown(bool shown);

    std::function<void()> onCloseBox;
    std::function<void(QPoint)> onUserMove;   // new frame position, pixels
    std::function<void(QSize)> onUserResize;  // new size, pixels
    std::function<void(int state)> onUserState;  // 0 normal, 1 minimised, 2 maximised
    std::function<bool(int key)> onKey;       // Qt::Key_Return or Qt::Key_Escape; true when used
    std::function<bool(bool backwards)> onTab;  // Tab or Shift+Tab; true when the focus moved
    std::function<void()> onActivated;        // the window became the active one
    // Whether a user's action aimed at this widget of the window (or the
    // window itself) reaches its form (InputGate asks).
    std::function<bool(QObject* target)> takesUserAction;
    // A press on this widget of the window while a pop-up menu is open: true
    // when a stop control there took it as its click (the menus taken down
    // first), false to leave it to the menu (PressThroughMenu asks).
    std::function<bool(QObject* target)> takesPressThroughMenu;
    // Drops every callback (the window's form is gone).
    void detach();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layoutChildren();
    QMenuBar* menuBar_;
    ClientArea* client_;
    bool menuShown_ = false;
};

}  // namespace le::gui
