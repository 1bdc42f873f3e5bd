#pragma once
// Draws list items whose text holds tab characters in columns: each tab moves
// the text on to the next tab stop. Stops are given in dialog units, a
// quarter of the font's average character width; without stops there is one
// every 32 units.
#include <vector>

#include <QStyledItemDelegate>

namespace le::gui {

class TabListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setTabStops(std::vector<int> dialogUnits) { stops_ = std::move(dialogUnits); }
    const std::vector<int>& tabStops() const { return stops_; }

    // Pixel x of the stop that follows x, for a font's average width.
    static int nextStop(const std::vector<int>& stops, double averageCharWidth, int x);
    // The average character width the dialog units are based on.
    static double averageCharWidth(const QFontMetrics& fm);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::vector<int> stops_;
};

}  // namespace le::gui
