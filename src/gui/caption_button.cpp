#include "gui/caption_button.h"

#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace le::gui {

CaptionButton::CaptionButton(QWidget* parent) : QPushButton(parent) {}

QRect CaptionButton::captionRect() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The caption keeps 3 pixels off the sides and 2 off the top and
    // bottom, inside the button's raised edges.
    QRect r = rect().adjusted(3, 2, -3, -2);
    // A pressed button's caption moves with its face.
    if (isDown() || isChecked())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    return r;
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // The face, its frame and the focus mark as the style draws them, then
    // the caption over it.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    if (!caption.isEmpty())
        style()->drawItemText(&p, captionRect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap,
                              palette(), isEnabled(), caption, QPalette::ButtonText);
    // The keyboard's focus (given by Tab), as a dotted frame inside the
    // edges: the style's own mark is the default button's frame, so the
    // default button would not show that Space presses it.
    if (opt.state.testFlag(QStyle::State_HasFocus) && opt.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        QPen pen(palette().color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

}  // namespace le::gui
