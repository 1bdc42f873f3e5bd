#include "platform/form.h"

#include <algorithm>

#include "platform/event_loop.h"

namespace le {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
    // Members (the controls) are destroyed after this body; they must not
    // reach back into a half-destroyed window.
    for (Control* c : controls_) (void)c;
    controls_.clear();
}

void Form::unregisterControl(Control* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) controls_.erase(it);
}

void Form::touch() { ++revision_; }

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

Control* Form::findControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->name() == name && c->index() == index) return c;
    return nullptr;
}

void Form::popupMenu(MenuItem& menu) {
    if (auto& h = popupHook()) h(*this, menu);
}

void Form::runLoad() {
    loaded_ = true;
    {
        EventLoop::HandlerScope scope(EventLoop::current());
        load();
        if (onLoad) onLoad();
    }
    for (Control* c : std::vector<Control*>(controls_))
        if (auto* t = dynamic_cast<Timer*>(c)) t->goLive();
}

void Form::markUnloaded() {
    loaded_ = false;
    visible_ = false;
    modal_ = false;
    for (Control* c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) t->halt();
}

void Form::show() {
    visible_ = true;
    touch();
    if (auto& h = hooks().shown) h(*this);
    if (onActivate) {
        EventLoop::HandlerScope scope(EventLoop::current());
        onActivate();
    }
}

void Form::showModal() {
    EventLoop& loop = EventLoop::current();
    EventLoop::HandlerScope scope(loop);
    visible_ = true;
    modal_ = true;
    touch();
    if (auto& h = hooks().shown) h(*this);
    if (onActivate) onActivate();
    if (auto& h = hooks().modal) h(*this);
    bool closed = loop.runUntil([this] { return !visible_ || !loaded_; });
    modal_ = false;
    if (!closed && loaded_ && visible_) {
        // Nothing could ever close it (simulated clock with no script):
        // close it rather than hang.
        hide();
        loop.reportHandlerError("modal window " + name_ + " was left open");
    }
}

void Form::hide() {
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
    if (slot_) slot_->unload(0);
    else hide();
}

// ---- FormSlotBase ----
FormSlotBase::FormSlotBase(std::string name) : name_(std::move(name)) { all().push_back(this); }

FormSlotBase::~FormSlotBase() {
    auto& v = all();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<FormSlotBase*>& FormSlotBase::all() {
    static std::vector<FormSlotBase*> v;
    return v;
}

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
    {
        EventLoop::HandlerScope scope(EventLoop::current());
        if (f->queryUnload(mode)) return false;
        if (f->onQueryUnload && f->onQueryUnload(mode)) return false;
        if (f->unloadEvent()) return false;
    }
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
