#include "gui/input_shield.h"

#include <QEvent>

namespace le::gui {

InputShield::InputShield(QWidget* container) : QWidget(container) {
    setObjectName(QStringLiteral("InputShield"));
    // Nothing of it is drawn: the controls under it show through.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(container->rect());
    container->installEventFilter(this);
}

namespace {
// The container's cover, shown or not (a cast by class: the cover has no
// meta-object of its own).
InputShield* coverOf(const QWidget* container) {
    for (QObject* o : container->children())
        if (auto* s = dynamic_cast<InputShield*>(o)) return s;
    return nullptr;
}
}  // namespace

void InputShield::cover(QWidget* container, bool shielded) {
    InputShield* s = coverOf(container);
    if (!s) {
        if (!shielded) return;
        s = new InputShield(container);
    }
    if (shielded) {
        s->setGeometry(container->rect());
        s->raise();
    }
    s->setVisible(shielded);
}

InputShield* InputShield::of(const QWidget* container) {
    InputShield* s = coverOf(container);
    return s && !s->isHidden() ? s : nullptr;
}

bool InputShield::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        // The keys, when it holds the focus (a window whose input another
        // window holds), Tab included.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            e->accept();
            return true;
        default: return QWidget::event(e);
    }
}

bool InputShield::eventFilter(QObject* watched, QEvent* e) {
    // The cover follows the container's size.
    if (watched == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

}  // namespace le::gui
