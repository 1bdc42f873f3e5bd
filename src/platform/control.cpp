/*
 * Carries the behaviour controls share: registering with a window, stacking, focus, change marking
 * and running event handlers. Changes made through assign or move end in touch, which raises the
 * revision, tells the window and calls one global hook. A user's action passes takesUserInput
 * first; then fire or fireMouse hands the handler to the event loop, with handlerSite to name the
 * window and event.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/form.h"

namespace le {

Control::Control(Form* form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {
    if (form_) {
        // Counted before this control registers: with two controls already there, it gets 2.
        zOrder_ = static_cast<int>(form_->controls().size());
        tabIndex_ = zOrder_;
        form_->registerControl(this);
    }
}

Control::~Control() {
    if (form_) form_->unregisterControl(this);
}

// Goes one above the highest other control: with others at 0, 2 and 5 it gets 6. One already at 7
// keeps 7, and assign then marks no change.
void Control::bringToFront() {
    int z = zOrder_;
    if (form_)
        for (Control* c : form_->controls())
            if (c != this) z = std::max(z, c->zOrder_ + 1);
    setZOrder(z);
}

void Control::sendToBack() {
    int z = zOrder_;
    if (form_)
        for (Control* c : form_->controls())
            if (c != this) z = std::min(z, c->zOrder_ - 1);
    setZOrder(z);
}

bool Control::visibleOnWindow() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::enabledOnWindow() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return !form_ || form_->enabled();
}

bool Control::canTakeFocus() const { return focusable() && visibleOnWindow() && enabledOnWindow(); }

void Control::setFocus() {
    if (!form_ || !canTakeFocus()) throw RuntimeError(ErrInvalidCall, "Invalid procedure call or argument");
    form_->focusByCode(this);
}

bool Control::hasFocus() const { return form_ && form_->activeControl() == this; }

std::string Control::fullName() const {
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// A negative size keeps the present one. The fields are written directly, past any override of
// setWidth and setHeight, and the revision rises once, even when nothing moved.
void Control::move(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    if (w >= 0) width_ = w;
    if (h >= 0) height_ = h;
    touch();
}

std::function<void(Control&)>& Control::changeHook() {
    static std::function<void(Control&)> hook;
    return hook;
}

void Control::touch() {
    ++revision_;
    if (form_) form_->controlTouched();
    if (auto& h = changeHook()) h(*this);
}

HandlerError Control::handlerSite(const char* event) const {
    return {form_ ? form_->name() : std::string(), fullName() + "." + event, {}};
}

void Control::fire(const std::function<void()>& h, const char* event) {
    if (!h) return;
    // The site is passed as a callable, so its strings are built only on demand; event must stay
    // valid until then.
    EventLoop::current().runHandler(h, [this, event] { return handlerSite(event); });
}

void Control::fireMouse(const std::function<void(const MouseEvent&)>& h, const MouseEvent& e, const char* event) {
    if (!h) return;
    EventLoop::current().runHandler([&] { h(e); }, [this, event] { return handlerSite(event); });
}

bool Control::takesUserInput() const { return enabled_ && (!form_ || form_->takesUserAction(this)); }

void Control::fireUserAction(const std::function<void()>& h, const char* event) {
    if (!h || inUserAction_) return;
    // The mark is taken back inside the handler's scope: a window unloaded
    // meanwhile still stands then.
    fire(
        [this, &h] {
            inUserAction_ = true;
            // The destructor takes the mark back even when the handler throws; otherwise the
            // control would ignore later clicks. Click and DblClick share this mark, so neither
            // starts while the other runs.
            struct Ends {
                bool& mark;
                ~Ends() { mark = false; }
            } ends{inUserAction_};
            h();
        },
        event);
}

void Control::userClick() {
    if (takesUserInput()) fireUserAction(onClick, "Click");
}
void Control::userDblClick() {
    if (takesUserInput()) fireUserAction(onDblClick, "DblClick");
}
void Control::userMouseDown(const MouseEvent& e) {
    if (takesUserInput()) fireMouse(onMouseDown, e, "MouseDown");
}
void Control::userMouseMove(const MouseEvent& e) {
    if (takesUserInput()) fireMouse(onMouseMove, e, "MouseMove");
}
void Control::userMouseUp(const MouseEvent& e) {
    if (takesUserInput()) fireMouse(onMouseUp, e, "MouseUp");
}

}  // namespace le
