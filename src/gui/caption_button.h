#pragma once
// A command button whose caption wraps at blanks onto further lines when one
// line is too wide for it, every line centred, the block centred in the
// button (a one-line caption stands where a plain push button puts it).
#include <QPushButton>

namespace le::gui {

class CaptionButton : public QPushButton {
public:
    explicit CaptionButton(QWidget* parent);

    // Where the caption is drawn, in the widget's pixels.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace le::gui
