#include "platform/form.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/modal_stack.h"
#include "platform/screen.h"
#include "platform/screen_changes.h"

namespace le {

namespace {
Form* inputOwner_ = nullptr;
}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
    if (inputOwner_ == this) setInputOwner(nullptr);
    ModalStack::dropWindow(*this);
    // Members (the controls) are destroyed after this body; they must not
    // reach back into a half-destroyed window.
    for (Control* c : controls_) (void)c;
    controls_.clear();
}

void Form::unregisterControl(Control* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) {
        controls_.erase(it);
        ++controlSetRevision_;
    }
    if (active_ == c) active_ = nullptr;
}

void Form::touch() {
    ++ownRevision_;
    controlTouched();
}

void Form::controlTouched() {
    ++revision_;
    // A hidden window is brought in step when it is shown again: until then
    // its changes cannot show.
    if (visible_) ++screenChanges();
}

void Form::setBackColor(Color c) {
    backColor_ = c;
    if (canvas_) canvas_->setBackColor(c);
    touch();
}

// ---- placement ----

void Form::placeAtStartUp() {
    if (startUpPosition_ == StartUpManual) return;
    int areaLeft = 0, areaTop = 0, areaWidth = Screen::width(), areaHeight = Screen::height();
    if (startUpPosition_ == StartUpCenterOwner && owner_ && owner_ != this) {
        areaLeft = owner_->left();
        areaTop = owner_->top();
        areaWidth = owner_->width();
        areaHeight = owner_->height();
    }
    left_ = areaLeft + (areaWidth - width_) / 2;
    top_ = areaTop + (areaHeight - height_) / 2;
    touch();
}

// ---- who takes the user's input ----

Form* Form::inputOwner() { return inputOwner_; }

void Form::setInputOwner(Form* owner) {
    if (owner == inputOwner_) return;
    inputOwner_ = owner;
    // Every shown window may now take input or not: the renderer brings
    // them in step.
    ++screenChanges();
}

bool Form::inputHeld() const { return inputOwner_ && inputOwner_ != this; }

bool Form::heldByModal() const {
    const ModalStack::Entry front = ModalStack::front();
    return front.box || (front.window && front.window != this);
}

bool Form::takesUserAction(const Control* c) const {
    if (inputHeld()) return false;
    return !heldByModal() || (c && c->reachableUnderModal());
}

// ---- keyboard ----

void Form::focusByCode(Control* c) {
    active_ = c;
    ++focusSerial_;
    touch();
}

void Form::userFocus(Control* c) {
    if (c && (c->form() != this || !c->canTakeFocus())) return;
    if (!takesUserAction(c)) return;
    if (c == active_) return;
    active_ = c;
    touch();
}

void Form::userTab(bool backwards) {
    if (!takesUserAction()) return;
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->tabStop() && c->canTakeFocus()) order.push_back(c);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    auto at = std::find(order.begin(), order.end(), active_);
    std::size_t next;
    if (at == order.end()) next = backwards ? order.size() - 1 : 0;
    else {
        const std::size_t i = static_cast<std::size_t>(at - order.begin());
        next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    }
    focusByCode(order[next]);
}

CommandButton* Form::buttonWhere(bool (CommandButton::*flag)() const) const {
    for (Control* c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c); b && (b->*flag)()) return b;
    return nullptr;
}

CommandButton* Form::defaultButton() const { return buttonWhere(&CommandButton::isDefault); }
CommandButton* Form::cancelButton() const { return buttonWhere(&CommandButton::isCancel); }

bool Form::userKey(int key) {
    if (!enabled_ || !takesUserAction()) return false;
    if (key == KeyTab) {
        userTab();
        return true;
    }
    Control* focused = active_ && active_->canTakeFocus() ? active_ : nullptr;
    auto press = [](CommandButton* b) {
        if (!b || !b->visibleOnWindow() || !b->enabledOnWindow()) return false;
        b->userClick();
        return true;
    };
    if (key == KeyEnter) {
        if (auto* b = dynamic_cast<CommandButton*>(focused)) return press(b);
        if (press(defaultButton())) return true;
    } else if (key == KeyEscape) {
        if (press(cancelButton())) return true;
    } else {
        return false;
    }
    // Nothing pressed: the key goes to the focused text box.
    if (auto* t = dynamic_cast<TextBox*>(focused)) {
        t->userType(std::string(1, static_cast<char>(key)));
        return true;
    }
    return false;
}

void Form::userType(const std::string& chars) {
    if (!takesUserAction()) return;
    const bool wasLoaded = loaded_;
    for (char ch : chars) {
        if (wasLoaded && !loaded_) return;  // a key closed the window
        if (ch == '\t') userTab();
        else if (ch == '\r' || ch == '\x1b') userKey(ch == '\r' ? KeyEnter : KeyEscape);
        else if (auto* t = dynamic_cast<TextBox*>(active_); t && t->canTakeFocus()) t->userType(std::string(1, ch));
    }
}

// ---- the window's own drawing ----

Canvas& Form::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<Canvas>(width_, height_, backColor_);
        canvas_->setShownFlag(&visible_);
    }
    else canvas_->setSize(width_, height_);  // no-op when the size is unchanged
    return *canvas_;
}

void Form::cls() {
    canvas().clear();
    touch();
}

void Form::line(double x1, double y1, double x2, double y2, Color c) {
    canvas().line(x1, y1, x2, y2, c);
    touch();
}

void Form::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    canvas().box(x1, y1, x2, y2, c, filled);
    touch();
}

void Form::pset(double x, double y, Color c) {
    canvas().pset(x, y, c);
    touch();
}

void Form::print(std::string_view text) {
    canvas().print(text);
    touch();
}

void Form::move(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    if (w >= 0) width_ = w;
    if (h >= 0) height_ = h;
    touch();
    if ((w >= 0 || h >= 0) && onResize) onResize();
}

Form::Hooks& Form::hooks() {
    static Hooks h;
    return h;
}

std::function<void(Form&, MenuItem&)>& Form::popupHook() {
    static std::function<void(Form&, MenuItem&)> h;
    return h;
}

std::vector<MenuItem*> Form::menuBar() const {
    std::vector<MenuItem*> out;
    for (Control* c : controls_)
        if (auto* m = dynamic_cast<MenuItem*>(c); m && !m->parentItem()) out.push_back(m);
    return out;
}

void Form::popupMenu(MenuItem& menu) {
    if (auto& h = popupHook()) h(*this, menu);
}

void Form::runLoad() {
    loaded_ = true;
    placeAtStartUp();
    EventLoop::current().runHandler(
        [this] {
            load();
            if (onLoad) onLoad();
        },
        [this] { return HandlerError{name_, "Load", {}}; });
    for (Control* c : std::vector<Control*>(controls_))
        if (auto* t = dynamic_cast<Timer*>(c)) t->goLive();
}

void Form::markUnloaded() {
    standNoMore();
    loaded_ = false;
    visible_ = false;
    for (Control* c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) t->halt();
}

void Form::show() {
    visible_ = true;
    touch();
    if (auto& h = hooks().shown) h(*this);
    if (onActivate) EventLoop::current().runHandler(onActivate, [this] { return HandlerError{name_, "Activate", {}}; });
}

void Form::showModal() {
    visible_ = true;
    modal_ = true;
    touch();
    // It stands in front of every other window until it is hidden, unloaded
    // or destroyed: they refuse the user's actions meanwhile. Nothing waits
    // for it: what follows its answer is its own buttons' work.
    ModalStack::raiseWindow(*this);
    if (auto& h = hooks().shown) h(*this);
    if (onActivate) EventLoop::current().runHandler(onActivate, [this] { return HandlerError{name_, "Activate", {}}; });
    if (auto& h = hooks().modal) h(*this);
}

void Form::standNoMore() {
    if (!modal_) return;
    modal_ = false;
    ModalStack::dropWindow(*this);
}

void Form::hide() {
    standNoMore();
    if (!visible_) return;
    visible_ = false;
    touch();
    if (auto& h = hooks().hidden) h(*this);
}

bool Form::unloadMe() {
    if (!slot_) {
        markUnloaded();
        return true;
    }
    return slot_->unload(1);
}

void Form::userClose() {
    if (!takesUserAction()) return;
    if (CommandButton* cancel = cancelButton(); cancel && cancel->visibleOnWindow() && cancel->enabledOnWindow()) {
        cancel->userClick();
        return;
    }
    // Without a control box the window has no close box of its own; a
    // close asked all the same (a box the window manager draws anyway, the
    // keyboard) goes through the query-unload, which decides.
    if (slot_) slot_->unload(0);
    else hide();
}

void Form::userMove(int left, int top) {
    move(left, top);
    if (onMoved) EventLoop::current().runHandler(onMoved, [this] { return HandlerError{name_, "Move", {}}; });
}

// ---- FormSlotBase ----
void FormSlotBase::discard() {
    Form* f = peekForm();
    if (!f) return;
    f->markUnloaded();
    if (auto& h = Form::hooks().unloaded) h(*f);
    EventLoop::current().retire(release());
    if (EventLoop::current().depth() == 0) EventLoop::current().collectRetired();
}

bool FormSlotBase::unload(int mode) {
    Form* f = peekForm();
    if (!f) return true;
    // An error in the unload events leaves the window loaded.
    bool cancelled = true;
    EventLoop::current().runHandler(
        [&] { cancelled = f->queryUnload(mode) || (f->onQueryUnload && f->onQueryUnload(mode)) || f->unloadEvent(); },
        [&] { return HandlerError{f->name(), "QueryUnload", {}}; });
    if (cancelled) return false;
    // The unload handlers may have unloaded it already.
    if (peekForm() != f) return true;
    bool wasVisible = f->visible();
    f->markUnloaded();
    if (wasVisible)
        if (auto& h = Form::hooks().hidden) h(*f);
    if (auto& h = Form::hooks().unloaded) h(*f);
    // The window's own handler may still be on the stack: destroy it once no
    // handler runs.
    EventLoop::current().retire(release());
    if (EventLoop::current().depth() == 0) EventLoop::current().collectRetired();
    return true;
}

}  // namespace le
