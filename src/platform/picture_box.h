#pragma once
// A picture box: a control with a persistent drawing surface. What is drawn
// stays until it is cleared or painted over; the back colour and the size of
// the control are the canvas's. It can also hold other controls (a control's
// container), and it raises the usual click and mouse events.
#include <filesystem>
#include <string_view>

#include "platform/canvas.h"
#include "platform/control.h"

namespace le {

class PictureBox : public Control {
public:
    PictureBox(Form* f, std::string n, int i = -1);
    const char* typeName() const override { return "PictureBox"; }

    // Size and back colour follow the canvas (a new back colour erases the
    // drawing, as the platform does).
    void setWidth(int v) override;
    void setHeight(int v) override;
    void setBackColor(Color c) override;

    int borderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int s) { assign(borderStyle_, s); }
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool a) { autoRedraw_ = a; }

    // The surface, brought to the control's present size first (a move()
    // of the control changes its size without the setters).
    Canvas& canvas() { syncSize(); return canvas_; }
    const Canvas& canvas() const { syncSize(); return canvas_; }

    // Drawing, forwarded to the canvas; each marks the control changed.
    void cls();
    void line(double x1, double y1, double x2, double y2, Color c);
    void box(double x1, double y1, double x2, double y2, Color c, bool filled);
    void pset(double x, double y, Color c);
    void print(std::string_view text);
    void setDrawForeColor(Color c) { canvas_.setForeColor(c); }
    void setCurrentX(double x) { canvas_.setCurrentX(x); }
    void setCurrentY(double y) { canvas_.setCurrentY(y); }
    double currentX() const { return canvas_.currentX(); }
    double currentY() const { return canvas_.currentY(); }
    void setDrawStyle(DrawStyle s) { canvas_.setDrawStyle(s); }
    void setDrawWidth(int px) { canvas_.setDrawWidth(px); }
    void setDrawFont(const Font& f) { canvas_.setFont(f); }
    void setDrawFontSize(double points) { canvas_.setFontSize(points); }
    double textWidth(std::string_view t) const { return canvas_.textWidth(t); }
    double textHeight() const { return canvas_.textHeight(); }
    Color point(double x, double y) const { return canvas().point(x, y); }
    // The texts printed since the drawing was last erased (Canvas).
    const std::deque<Canvas::PrintedText>& printedTexts() const { return canvas_.printedTexts(); }

    bool loadPicture(const std::filesystem::path& hostPath);
    void removePicture();
    bool savePicture(const std::filesystem::path& hostPath) const { return canvas().savePicture(hostPath); }

private:
    void syncSize() const;
    mutable Canvas canvas_;
    int borderStyle_ = 1;
    bool autoRedraw_ = true;
};

}  // namespace le
