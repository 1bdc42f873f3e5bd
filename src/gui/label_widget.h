#pragma once
// The widget of a label. An opaque label (one that fills its own back
// colour) draws itself: with its own colours, so that a change of colour
// does not go through a change of Qt palette (resolved, sent down to the
// children and announced: costly for a cell that changes colour at every
// frame), and keeping pictures of the looks that come back among its last
// few, so that a cell that goes back and forth between a few texts and
// colours ("yes"/"no", a reading that jitters) is copied instead of laid out
// and drawn again, while a reading that keeps changing costs no picture. A
// transparent label shows what lies under it and is drawn by QLabel, with
// the text colour in its palette.
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <vector>

namespace le::gui {

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);

    // The back and text colours, and whether the back colour is filled.
    void setColours(const QColor& back, const QColor& fore, bool opaque);

    // Looks kept (with their picture once they came back), the last one
    // used first.
    static constexpr std::size_t kLooksKept = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Everything a picture depends on that changes while the label lives;
    // the font, the style and the size empty the store when they change.
    struct Look {
        QString text;
        QRgb colours[7] = {};
        int frame = 0;
        int alignment = 0;
        bool enabled = true;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void draw(QPainter& p);  // the present look, as a plain label draws it
    QPixmap drawn();         // the same as a picture

    QColor back_;
    QColor fore_;
    bool opaque_ = false;
    std::vector<std::pair<Look, QPixmap>> kept_;
    Look painted_;     // the look last painted
    int changes_ = 0;  // how often the look changed between paints (up to 2)
};

}  // namespace le::gui
