#pragma once
// What a disabled container (a frame, a picture box) puts over its controls,
// and a window whose input another window holds over its client area: an
// invisible cover that takes every press, release and move of the mouse (and
// the keys, when it is given the focus), so that nothing under it gets them,
// while each control keeps its own look (a control is drawn greyed only when
// it is disabled itself).
#include <QWidget>

namespace le::gui {

class InputShield : public QWidget {
public:
    // Covers (shielded) or uncovers the container; a cover is made when
    // first needed and stays in front of the container's controls.
    static void cover(QWidget* container, bool shielded);
    // The container's cover, when it has one that is shown.
    static InputShield* of(const QWidget* container);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit InputShield(QWidget* container);
};

}  // namespace le::gui
