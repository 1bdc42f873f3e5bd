/*
 * Implements the state changes of check boxes, option buttons, text boxes, lists, scroll bars,
 * timers and menu items. Setters that run an event store the new value and call touch first, so
 * the handler reads the finished state. User actions are checked with takesUserInput, and many
 * then go through the same setters as code does. Timers differ: sync arms or disarms them on an
 * event loop, and tick runs their handler directly.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/form.h"

namespace le {

// ---- CheckBox ----
void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw RuntimeError(ErrInvalidProperty, "Invalid property value");
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onClick, "Click");
}

void CheckBox::userClick() {
    if (!takesUserInput()) return;
    // 0 gives 1, 1 gives 0 and the grey 2 gives 1, so the value always changes and setValue runs
    // Click.
    setValue(value_ == 1 ? 0 : 1);
}

// ---- OptionButton ----
void OptionButton::setValue(bool v) {
    if (v == value_) return;
    value_ = v;
    touch();
    if (!v) return;
    if (Form* f = form()) {
        for (Control* c : f->controls()) {
            auto* o = dynamic_cast<OptionButton*>(c);
            // The group is matched by container pointer: buttons placed directly on the window all
            // have null and belong together. The others are cleared before Click runs, so its
            // handler sees the new choice alone.
            if (o && o != this && o->container() == container() && o->value_) {
                o->value_ = false;
                o->touch();
            }
        }
    }
    fire(onClick, "Click");
}

void OptionButton::userClick() {
    if (!takesUserInput()) return;
    setValue(true);
}

// ---- TextBox ----
void TextBox::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    // Keeps the start within a shorter text: from 5, the new text "abc" moves it to 3.
    // setSelLength relies on this, as std::clamp needs an upper bound of at least 0.
    selStart_ = std::min(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    touch();
    fire(onChange, "Change");
}

void TextBox::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    ++selectionRevision_;
    touch();
}

void TextBox::setSelLength(int length) {
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    ++selectionRevision_;
    touch();
}

void TextBox::typeOne(char ch) {
    const int key = static_cast<unsigned char>(ch);
    // With "abcd", start 1 and length 2, typing x gives "axd" and start 2; Backspace gives "ad"
    // and start 1. maxLength_ is not tested here, since a replacement never lengthens the text.
    if (selLength_ > 0) {
        // What is selected goes; a character takes its place.
        std::string t = text_;
        const int at = selStart_;
        t.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(selLength_));
        if (key != 8) t.insert(t.begin() + at, ch);
        selLength_ = 0;
        setText(std::move(t));
        // The Change handler run by setText may have shortened the text again, hence the limit.
        selStart_ = std::min(at + (key != 8 ? 1 : 0), static_cast<int>(text_.size()));
        return;
    }
    if (key == 8) {
        if (!text_.empty()) setText(text_.substr(0, text_.size() - 1));
        return;
    }
    if (maxLength_ > 0 && static_cast<int>(text_.size()) >= maxLength_) return;
    setText(text_ + ch);
}

void TextBox::userType(const std::string& chars) {
    if (!takesUserInput() || locked_) return;
    for (char ch : chars) {
        int key = static_cast<unsigned char>(ch);
        // The handler gets key by reference; what it leaves there is tested and typed below.
        if (onKeyPress)
            EventLoop::current().runHandler([&] { onKeyPress(key); }, [this] { return handlerSite("KeyPress"); });
        if (key == 0 || key == 13) continue;
        // Other control keys than Backspace put no character in the text.
        if (key < 32 && key != 8) continue;
        typeOne(static_cast<char>(key));
    }
}

// ---- ListBox ----
void ListBox::addItem(const std::string& item, int index) {
    int n = listCount();
    if (index < -1 || index > n) throw RuntimeError(ErrInvalidProperty, "Invalid argument");
    if (index == -1) {
        if (sorted_) {
            // An equal item goes after those already there: B added to A, B, C lands at index 2.
            // The search relies on items_ being in order.
            auto pos = std::upper_bound(items_.begin(), items_.end(), item);
            index = static_cast<int>(pos - items_.begin());
        } else {
            index = n;
        }
    }
    items_.insert(items_.begin() + index, item);
    // Keeps the same item selected: with 2 selected, an insertion at 1 makes it 3. No selection
    // stays -1.
    if (listIndex_ >= index) ++listIndex_;
    touch();
}

void ListBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) throw RuntimeError(ErrInvalidProperty, "Invalid argument");
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    touch();
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    touch();
}

const std::string& ListBox::list(int i) const {
    static const std::string empty;
    if (i < 0 || i >= static_cast<int>(items_.size())) return empty;
    return items_[i];
}

void ListBox::setList(int i, std::string item) {
    if (i < 0 || i >= listCount()) throw RuntimeError(ErrInvalidProperty, "Invalid argument");
    items_[i] = std::move(item);
    touch();
}

void ListBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) throw RuntimeError(ErrInvalidProperty, "Invalid property value");
    if (i == listIndex_) return;
    listIndex_ = i;
    touch();
    fire(onClick, "Click");
}

void ListBox::userSelect(int i) {
    if (!takesUserInput()) return;
    if (i == listIndex_) {
        // setListIndex would return silently here, but a user's click on the selected item still
        // runs Click.
        fire(onClick, "Click");
        return;
    }
    setListIndex(i);
}

// ---- ComboBox ----
void ComboBox::setText(std::string t) {
    if (style_ == 2) {
        // The first item equal to t is selected, so the event is the list's Click, not Change.
        for (int i = 0; i < listCount(); ++i)
            if (list(i) == t) { setListIndex(i); return; }
        throw RuntimeError(ErrInvalidProperty, "Text property is read-only");
    }
    if (t == editText_) return;
    editText_ = std::move(t);
    touch();
    fire(onChange, "Change");
}

// ---- ScrollBar ----
void ScrollBar::setValue(int v) {
    // Min may exceed Max: 100 and 0 give the limits 0 and 100.
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (v < lo || v > hi) throw RuntimeError(ErrInvalidProperty, "Invalid property value");
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onChange, "Change");
}

void ScrollBar::userScroll(int v) {
    if (!takesUserInput()) return;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // A user's value is limited where setValue would throw: between 0 and 100, 130 becomes 100.
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    touch();
    fire(onScroll, "Scroll");
    fire(onChange, "Change");
}

// ---- Timer ----
Timer::Timer(Form* f, std::string n, int i) : Control(f, std::move(n), i) {}

Timer::~Timer() {
    if (loop_) loop_->disarmTimer(this);
}

// The timer is armed only while it is live, enabled and has an interval above 0; otherwise it is
// disarmed. A timer that already has a loop stays with it rather than using the current one.
void Timer::sync(bool restart) {
    EventLoop& loop = loop_ ? *loop_ : EventLoop::current();
    if (live_ && timerEnabled_ && interval_ > 0) {
        loop.armTimer(this, restart);
    } else {
        loop.disarmTimer(this);
    }
}

void Timer::setInterval(int ms) {
    if (ms < 0 || ms > 65535) throw RuntimeError(ErrInvalidProperty, "Invalid property value");
    interval_ = ms;
    sync(true);
}

void Timer::setEnabled(bool on) {
    bool was = timerEnabled_;
    timerEnabled_ = on;
    // Arming a running timer keeps its countdown; a stopped one starts afresh.
    if (on && was) {
        if (live_ && interval_ > 0) (loop_ ? *loop_ : EventLoop::current()).armTimer(this, false);
        return;
    }
    sync(true);
}

void Timer::goLive() {
    live_ = true;
    sync(false);
}

void Timer::halt() {
    // timerEnabled_ and interval_ are kept, so a later goLive arms the timer again with the same
    // settings.
    live_ = false;
    if (loop_) loop_->disarmTimer(this);
}

void Timer::tick() {
    if (!onTimer) return;
    inTick_ = true;
    try {
        onTimer();
    } catch (...) {
        // Cleared before the error goes on, or inTick would keep reporting a tick that has ended.
        inTick_ = false;
        throw;
    }
    inTick_ = false;
}

// ---- MenuItem ----
MenuItem::MenuItem(Form* f, std::string n, int i, MenuItem* parent)
    : Control(f, std::move(n), i), parent_(parent) {
    // The parent must already exist. It lists its items in order of construction, by plain
    // pointers it does not own.
    if (parent_) parent_->children_.push_back(this);
}

void MenuItem::userClick() {
    if (!takesUserInput() || !visible()) return;
    fireUserAction(onClick, "Click");
}

}  // namespace le
