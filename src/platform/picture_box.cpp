/*
 * Keeps a canvas in step with its control and forwards drawing to it. Each drawing call first
 * matches the canvas to the control's size, then draws, then calls touch() to mark the control
 * changed.
 */
#include "platform/picture_box.h"

#include "platform/form.h"

namespace le {

// The Control base is built first, so its size and colour are ready for the canvas.
PictureBox::PictureBox(Form* f, std::string n, int i)
    : Control(f, std::move(n), i), canvas_(width(), height(), backColor()) {
    if (f) canvas_.setShownFlag(f->visibleFlag());
}

void PictureBox::setWidth(int v) {
    Control::setWidth(v);
    // Reads the size back instead of using v, so the canvas follows what the control holds.
    canvas_.setSize(width(), height());
}

void PictureBox::setHeight(int v) {
    Control::setHeight(v);
    canvas_.setSize(width(), height());
}

void PictureBox::setBackColor(Color c) {
    Control::setBackColor(c);
    syncSize();
    canvas_.setBackColor(c);
}

// Const because canvas_ is mutable, which lets the const canvas() resize too.
void PictureBox::syncSize() const {
    canvas_.setSize(width(), height());  // no-op when the size is unchanged
}

void PictureBox::cls() {
    syncSize();
    canvas_.clear();
    touch();
}

void PictureBox::line(double x1, double y1, double x2, double y2, Color c) {
    syncSize();
    canvas_.line(x1, y1, x2, y2, c);
    touch();
}

void PictureBox::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    syncSize();
    canvas_.box(x1, y1, x2, y2, c, filled);
    touch();
}

void PictureBox::pset(double x, double y, Color c) {
    syncSize();
    canvas_.pset(x, y, c);
    touch();
}

void PictureBox::print(std::string_view text) {
    syncSize();
    canvas_.print(text);
    touch();
}

bool PictureBox::loadPicture(const std::filesystem::path& hostPath) {
    syncSize();
    bool ok = canvas_.loadPicture(hostPath);
    // Runs even when loading failed; only the result tells.
    touch();
    return ok;
}

void PictureBox::removePicture() {
    syncSize();
    canvas_.removePicture();
    touch();
}

}  // namespace le
