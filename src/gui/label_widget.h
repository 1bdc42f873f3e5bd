#pragma once
// The widget of a label. An opaque label (one that fills its own back
// colour) keeps pictures of its last few looks: a cell that goes back and
// forth between a few texts and colours at every frame ("yes"/"no", a
// reading that jitters) is then copied instead of laid out and drawn again.
// A transparent label shows what lies under it and is always drawn.
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <vector>

namespace le::gui {

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);

    // Pictures kept, the last one used first.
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
        QRgb colours[6] = {};
        int frame = 0;
        int alignment = 0;
        bool enabled = true;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    QPixmap drawn();  // the label's picture in its present look

    std::vector<std::pair<Look, QPixmap>> kept_;
    Look painted_;     // the look last painted
    int changes_ = 0;  // how often the look changed between paints (up to 2)
};

}  // namespace le::gui
