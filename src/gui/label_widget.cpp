#include "gui/label_widget.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace le::gui {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    const QPalette& p = palette();
    back_ = p.color(QPalette::Window);
    fore_ = p.color(QPalette::Active, QPalette::WindowText);
}

void LabelWidget::setColours(const QColor& back, const QColor& fore, bool opaque) {
    if (back == back_ && fore == fore_ && opaque == opaque_) return;
    back_ = back;
    fore_ = fore;
    if (opaque != opaque_) {
        opaque_ = opaque;
        // An opaque label covers all of itself: nothing under it is drawn
        // first, not even its own back colour.
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }
    if (!opaque_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, back);
        // Text of a disabled label keeps the greyed look of the style.
        pal.setColor(QPalette::Active, QPalette::WindowText, fore);
        pal.setColor(QPalette::Inactive, QPalette::WindowText, fore);
        if (pal != palette()) setPalette(pal);
    }
    update();
}

LabelWidget::Look LabelWidget::look() const {
    Look l;
    l.text = text();
    const QPalette& p = palette();
    const QPalette::ColorGroup g = p.currentColorGroup();
    // The back and text colours, and those of the sunken border.
    l.colours[0] = back_.rgba();
    l.colours[1] = fore_.rgba();
    const QPalette::ColorRole roles[5] = {QPalette::Light, QPalette::Dark, QPalette::Mid, QPalette::Shadow,
                                          QPalette::Button};
    for (int i = 0; i < 5; ++i) l.colours[i + 2] = p.color(g, roles[i]).rgba();
    l.frame = frameStyle();
    l.alignment = static_cast<int>(alignment());
    l.enabled = isEnabled();
    return l;
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (!opaque_) {
        QLabel::paintEvent(event);
        return;
    }
    if (width() <= 0 || height() <= 0) return;
    const Look now = look();
    if (!(now == painted_)) {
        painted_ = now;
        if (changes_ < 2) ++changes_;
    }
    QPainter p(this);
    // A label that keeps one look (a heading, a unit) is drawn as it is:
    // pictures are kept only for the cells that change.
    if (changes_ < 2) {
        draw(p);
        return;
    }
    // A look is drawn as it is the first time; its picture is made when it
    // comes back (a reading that changes at every frame seldom does).
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == now; });
    if (it == kept_.end()) {
        if (kept_.size() >= kLooksKept) kept_.pop_back();
        kept_.insert(kept_.begin(), {now, QPixmap()});
        draw(p);
        return;
    }
    if (it != kept_.begin()) {
        std::rotate(kept_.begin(), it, it + 1);
        it = kept_.begin();
    }
    if (it->second.isNull()) it->second = drawn();
    p.drawPixmap(0, 0, it->second);
}

void LabelWidget::draw(QPainter& p) {
    // As the screen draws an opaque label of plain text: its back colour over
    // the whole of it, its border, then the text in the rectangle and with
    // the flags the label itself would use.
    p.setFont(font());
    p.fillRect(rect(), back_);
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
    opt.palette.setColor(QPalette::Active, QPalette::WindowText, fore_);
    opt.palette.setColor(QPalette::Inactive, QPalette::WindowText, fore_);
    style()->drawItemText(&p, r, flags, opt.palette, isEnabled(), text(), foregroundRole());
}

QPixmap LabelWidget::drawn() {
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter p(&picture);
    draw(p);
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
