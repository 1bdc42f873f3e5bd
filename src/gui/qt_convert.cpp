/*
 * Translates between the station's numbers and Qt's types with small functions that keep no state.
 * Mouse events are put together from the others: buttons, modifier keys and twips each pass
 * through their own helper. Buttons and pointer numbers without a counterpart fall back to 0 or
 * the arrow.
 */
#include "gui/qt_convert.h"

#include <cmath>

#include "platform/canvas.h"

namespace le::gui {

QColor toQColor(Color c) {
    // Red sits in the lowest byte, then green, then blue: a resolved 0x0000FF is pure red.
    const Color v = resolveColor(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QFont toQFont(const Font& f) {
    QFont q(QString::fromLatin1(fontFamilyFor(f.name)));
    // 8.25 points become 8.25 * 96 / 72 = 11 pixels; the floor of 1 is there because Qt rejects a
    // pixel size of 0.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
    // The face's own advances, unrounded, so that a text takes the same
    // width on every platform and the captions that fit do so everywhere.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStretch(fontStretchFor(f.name));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

QFont defaultFont() { return toQFont(Font{}); }

int px(double t) { return twipsToPixel(t); }

int buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

MouseEvent mouseEvent(const QMouseEvent& e, QPointF origin, bool move) {
    MouseEvent m;
    // Qt names no single button for a move, so the held ones are summed: left and right together
    // give 3.
    m.button = move ? buttonsOf(e.buttons()) : buttonOf(e.button());
    m.shift = shiftOf(e.modifiers());
    const QPointF p = e.position() - origin;
    // Floored to a whole pixel before scaling: 10.7 gives 150 twips, and -0.5 gives -15, where
    // truncation would give 0.
    m.x = twips(std::floor(p.x()));
    m.y = twips(std::floor(p.y()));
    return m;
}

Qt::CursorShape cursorShape(int pointer) {
    switch (pointer) {
        case 1: return Qt::ArrowCursor;
        case 2: return Qt::CrossCursor;
        case 3: return Qt::IBeamCursor;
        case 5: return Qt::SizeAllCursor;
        case 6: return Qt::SizeBDiagCursor;
        case 7: return Qt::SizeVerCursor;
        case 8: return Qt::SizeFDiagCursor;
        case 9: return Qt::SizeHorCursor;
        case 10: return Qt::UpArrowCursor;
        case 11: return Qt::WaitCursor;
        case 12: return Qt::ForbiddenCursor;
        case 13: return Qt::BusyCursor;
        case 14: return Qt::WhatsThisCursor;
        case 15: return Qt::SizeAllCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace le::gui
