#include "gui/label_widget.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace le::gui {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {}

LabelWidget::Look LabelWidget::look() const {
    Look l;
    l.text = text();
    const QPalette& p = palette();
    const QPalette::ColorGroup g = p.currentColorGroup();
    // The back and text colours, and those of the sunken border.
    const QPalette::ColorRole roles[6] = {QPalette::Window, QPalette::WindowText, QPalette::Light,
                                          QPalette::Dark,   QPalette::Mid,        QPalette::Shadow};
    for (int i = 0; i < 6; ++i) l.colours[i] = p.color(g, roles[i]).rgba();
    l.frame = frameStyle();
    l.alignment = static_cast<int>(alignment());
    l.enabled = isEnabled();
    return l;
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (!autoFillBackground() || width() <= 0 || height() <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    const Look now = look();
    // A label that keeps one look (a heading, a unit) is drawn as it is:
    // pictures are kept only for the cells that change.
    if (!(now == painted_)) {
        painted_ = now;
        if (changes_ < 2) ++changes_;
    }
    if (changes_ < 2) {
        QLabel::paintEvent(event);
        return;
    }
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == now; });
    if (it == kept_.end()) {
        if (kept_.size() >= kLooksKept) kept_.pop_back();
        kept_.insert(kept_.begin(), {now, drawn()});
        it = kept_.begin();
    } else if (it != kept_.begin()) {
        std::rotate(kept_.begin(), it, it + 1);
        it = kept_.begin();
    }
    QPainter p(this);
    p.drawPixmap(0, 0, it->second);
}

QPixmap LabelWidget::drawn() {
    // As the screen draws an opaque label of plain text: its back colour over
    // the whole of it, its border, then the text in the rectangle and with
    // the flags the label itself would use.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter p(&picture);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.fillRect(rect(), palette().brush(backgroundRole()));
    drawFrame(&p);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = static_cast<int>(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    const Qt::Alignment align = QStyle::visualAlignment(direction, Qt::Alignment(QFlag(flags)));
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // With no indent of its own, a label with a border keeps half an "x"
    // away from it.
    int m = indent();
    if (m < 0 && frameWidth()) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (m > 0) {
        if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
        if (align & Qt::AlignRight) r.setRight(r.right() - m);
        if (align & Qt::AlignTop) r.setTop(r.top() + m);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
    }
    flags = static_cast<int>(align) |
            (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawItemText(&p, r, flags, opt.palette, isEnabled(), text(), foregroundRole());
    return picture;
}

void LabelWidget::resizeEvent(QResizeEvent* event) {
    kept_.clear();
    QLabel::resizeEvent(event);
}

void LabelWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            kept_.clear();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

}  // namespace le::gui
