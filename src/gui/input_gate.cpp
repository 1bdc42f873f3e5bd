#include "gui/input_gate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "gui/form_window.h"
#include "gui/open_menus.h"
#include "platform/modal_stack.h"

namespace le::gui {

namespace {

constexpr const char* BoxSerialProperty = "leBoxSerial";

// The event is a user's action that the gate judges; a release, and a move
// with a button down (what follows a press that passed), are not.
bool judged(const QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return true;
        case QEvent::MouseMove: return static_cast<const QMouseEvent*>(e)->buttons() == Qt::NoButton;
        default: return false;
    }
}

// The widget where an event of a top-level window lands.
QObject* landing(QWindow* w, const QEvent* e) {
    QWidget* top = QWidget::find(w->winId());
    if (!top) return nullptr;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
        e->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<const QMouseEvent*>(e)->position().toPoint();
        if (QWidget* child = top->childAt(at)) return child;
    }
    return top;
}

}  // namespace

InputGate::InputGate() {
    if (qApp) qApp->installEventFilter(this);
}

InputGate::~InputGate() {
    if (qApp) qApp->removeEventFilter(this);
}

void InputGate::markBox(QWidget* box, std::uint64_t serial) {
    box->setProperty(BoxSerialProperty, QVariant::fromValue<qulonglong>(serial));
}

std::uint64_t InputGate::boxSerial(const QWidget* top) {
    const QVariant v = top->property(BoxSerialProperty);
    return v.isValid() ? v.value<qulonglong>() : 0;
}

bool InputGate::reaches(QObject* target) {
    if (!target || !target->isWidgetType()) return true;
    QWidget* top = static_cast<QWidget*>(target)->window();
    if (auto* form = dynamic_cast<FormWindow*>(top)) return !form->takesUserAction || form->takesUserAction(target);
    if (const std::uint64_t serial = boxSerial(top)) return ModalStack::boxInFront(serial);
    // Pop-up menus and Qt's own windows: what they raise is judged by the
    // platform (a menu item's choice).
    return true;
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    if (!judged(event)) {
        // A box that is not in front keeps its close for later.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType())
            if (const std::uint64_t serial = boxSerial(static_cast<QWidget*>(watched)))
                if (!ModalStack::boxInFront(serial)) {
                    event->ignore();
                    return true;
                }
        return false;
    }
    // While a pop-up menu is open, Qt hands the mouse to it alone: a press
    // outside it takes it down and reaches nothing else (a stop excepted,
    // PressThroughMenu), whichever window's place it lands on.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride && menuOpen()) return false;
    QObject* target = watched;
    if (watched->isWindowType()) {
        // Before Qt hands the event to a widget: a press refused here gives
        // no focus and presses nothing. Keys go on to the focus widget,
        // judged there.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) return false;
        target = landing(static_cast<QWindow*>(watched), event);
    } else if (!watched->isWidgetType()) {
        return false;
    }
    if (reaches(target)) return false;
    // Taken: nothing under it gets it, no shortcut fires for it.
    event->accept();
    return true;
}

}  // namespace le::gui
