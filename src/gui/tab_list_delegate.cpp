/*
 * Paints list rows whose text contains tabs, starting each part after a tab at a column stop. The
 * style draws the row with its text removed, which leaves background and selection to it, and the
 * parts are then drawn on top. Stops are converted to pixels with the row's own font, so the
 * columns scale with it.
 */
#include "gui/tab_list_delegate.h"

#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace le::gui {

namespace {
constexpr int kDefaultStopUnits = 32;
}

double TabListDelegate::averageCharWidth(const QFontMetrics& fm) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return std::max(1.0, std::round(fm.horizontalAdvance(alphabet) / 52.0));
}

int TabListDelegate::nextStop(const std::vector<int>& stops, double avg, int x) {
    // Stops count in quarters of the average character width: 32 units at a width of 6 make 48
    // pixels.
    auto toPx = [avg](int units) { return static_cast<int>(std::lround(units * avg / 4.0)); };
    std::vector<int> given = stops;
    if (given.empty()) given.push_back(kDefaultStopUnits);
    if (given.size() == 1) {
        // One value: stops at every multiple of it.
        const int step = std::max(1, toPx(given[0]));
        // The result lies strictly beyond x: with a step of 48, x = 48 moves on to 96.
        return (x / step + 1) * step;
    }
    // The first match in list order wins, so the stops have to be in ascending order.
    for (int u : given)
        if (toPx(u) > x) return toPx(u);
    // Past the last stop: on with the spacing of the last two.
    const int last = toPx(given.back());
    const int step = std::max(1, last - toPx(given[given.size() - 2]));
    // With last stops at 40 and 100 pixels the step is 60, so x = 130 goes to 160.
    return last + ((x - last) / step + 1) * step;
}

void TabListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);

    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
    const bool selected = opt.state & QStyle::State_Selected;
    p->save();
    p->setFont(opt.font);
    p->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->setClipRect(r);
    const QFontMetrics fm(opt.font);
    const double avg = averageCharWidth(fm);
    int x = 0;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) x = nextStop(stops_, avg, x);
        p->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
        // x stays at the end of the drawn part, so a long part skips the stops it has already
        // covered.
        x += fm.horizontalAdvance(parts[i]);
    }
    p->restore();
}

}  // namespace le::gui
