#pragma once
// Conversions between the station's units and Qt's: colour numbers, fonts in
// points, twips (15 to a pixel), mouse buttons and keys, pointer shapes and
// texts (the station's texts are UTF-8).
#include <string>

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMouseEvent>
#include <QString>

#include "platform/color.h"
#include "platform/control.h"
#include "platform/font.h"

namespace le::gui {

QColor toQColor(Color c);
// The installed face drawn for a station font (fontFamilyFor), at its size
// and style; sizes in points are drawn at 96 dots per inch, as the
// twips-to-pixels rule assumes.
QFont toQFont(const Font& f);
// Application default: the family at the platform's default 8.25 points.
QFont defaultFont();

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Twips to pixels (rounding down, as the picture canvas does) and back.
int px(double twips);
inline double twips(double pixels) { return pixels * 15.0; }

// Mouse button of a press or release: 1 left, 2 right, 4 middle.
int buttonOf(Qt::MouseButton b);
// Buttons held during a move, summed.
int buttonsOf(Qt::MouseButtons b);
// Shift 1, Ctrl 2, Alt 4, summed.
int shiftOf(Qt::KeyboardModifiers m);
// A mouse event at a position in pixels relative to a control's origin.
MouseEvent mouseEvent(const QMouseEvent& e, QPointF origin, bool move);

// Pointer shape numbers (0 = the default of the widget).
Qt::CursorShape cursorShape(int pointer);

}  // namespace le::gui
