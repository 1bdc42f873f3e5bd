#pragma once
// The renderer's side of the windows' hold on the user's input: one filter
// over every event of the application that lets a user's action reach a
// window only where the platform says it does (Form::takesUserAction: not a
// window whose input another window holds, nor one that a modal window or a
// message box stands in front of, except on its controls marked reachable
// under a modal). No window uses Qt's own modality: a modal window or a box
// stays in front by being kept on top, and this filter keeps the others from
// taking the user's input, so that a marked control (a stop) takes its click
// at once whatever stands in front.
//
// The press, the double click, the move with no button down, the wheel, the
// keys and the context menu are judged where they land: a window's events
// before Qt hands them to its widgets (so that a press refused gives no
// focus and presses no button), a widget's events as Qt sends them (events
// sent to a widget directly, as a test's). A release always passes: it acts
// only after a press that passed, and the platform judges what it raises.
#include <cstdint>
#include <functional>

#include <QObject>

class QWidget;

namespace le::gui {

class InputGate : public QObject {
public:
    InputGate();
    ~InputGate() override;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // Whether a user's action aimed at this object (a widget, or where a
    // window's event lands) reaches the program.
    static bool reaches(QObject* target);

    // A message box shown by the renderer: it takes the user's input only
    // while it is the box in front (ModalStack).
    static void markBox(QWidget* box, std::uint64_t serial);
    static std::uint64_t boxSerial(const QWidget* top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace le::gui
