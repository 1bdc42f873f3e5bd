#pragma once
// The simple controls of a window. Setting a property by code fires exactly
// the events the platform fires: a check box or option button's Click only
// when its state really changes, a scroll bar's Change when its value
// changes, a text box's Change when its text changes, a list's Click when its
// selection changes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/control.h"

namespace le { class EventLoop; }

namespace le {

class Label : public Control {
public:
    using Control::Control;
    const char* typeName() const override { return "Label"; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    int alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int a) { assign(alignment_, a); }
    int backStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void setBackStyle(int s) { assign(backStyle_, s); }
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s) { assign(borderStyle_, s); }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { assign(wordWrap_, w); }

private:
    std::string caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool wordWrap_ = false;
};

class CommandButton : public Control {
public:
    CommandButton(Form* f, std::string n, int i = -1) : Control(f, std::move(n), i) { setForeColor(ColorButtonText); }
    const char* typeName() const override { return "CommandButton"; }
    bool focusable() const override { return true; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    // 1 = graphical: the back colour is shown.
    int style() const { return style_; }
    void setStyle(int s) { assign(style_, s); }
    // The window's default button (Enter presses it) and cancel button
    // (Escape, and closing the window, press it).
    bool isDefault() const { return default_; }
    void setDefault(bool d) { default_ = d; }
    bool isCancel() const { return cancel_; }
    void setCancel(bool c) { cancel_ = c; }
    // Setting Value to true runs Click, as the platform does.
    void setValue(bool v) { if (v) fire(onClick, "Click"); }

private:
    std::string caption_;
    int style_ = 1;
    bool default_ = false;
    bool cancel_ = false;
};

class CheckBox : public Control {
public:
    using Control::Control;
    const char* typeName() const override { return "CheckBox"; }
    bool focusable() const override { return true; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    int value() const { return value_; }  // 0 unticked, 1 ticked, 2 grey
    void setValue(int v);
    void userClick() override;  // toggles, which runs Click

private:
    std::string caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    using Control::Control;
    const char* typeName() const override { return "OptionButton"; }
    bool focusable() const override { return true; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    bool value() const { return value_; }
    // Selecting one clears the others of its group (same window and
    // container); Click runs for the newly selected one only.
    void setValue(bool v);
    void userClick() override;

private:
    std::string caption_;
    bool value_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form* f, std::string n, int i = -1) : Control(f, std::move(n), i) { setBackColor(ColorWindow); }
    const char* typeName() const override { return "TextBox"; }
    bool focusable() const override { return true; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    std::function<void()> onChange;
    char passwordChar() const { return passwordChar_; }
    void setPasswordChar(char c) { assign(passwordChar_, c); }
    int maxLength() const { return maxLength_; }
    void setMaxLength(int m) { maxLength_ = m; }
    bool locked() const { return locked_; }
    void setLocked(bool l) { assign(locked_, l); }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool m) { assign(multiLine_, m); }
    int alignment() const { return alignment_; }
    void setAlignment(int a) { assign(alignment_, a); }
    // The selected part of the text: selLength characters from character
    // selStart (0 = before the first). Setting selStart ends the selection
    // there; selLength then selects from it, within the text. A new text
    // ends the selection. Typing replaces what is selected, as on the
    // desktop; with nothing selected it adds at the end.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);
    // Counts the selections set by the program, so that the renderer applies
    // each one once and otherwise leaves the user's own selection alone.
    std::uint64_t selectionRevision() const { return selectionRevision_; }
    // Typing by a user: each character passes KeyPress (which may change or
    // cancel it, 0 = cancelled), then the text changes. 13 is Enter.
    void userType(const std::string& chars);

private:
    void typeOne(char ch);

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    std::uint64_t selectionRevision_ = 0;
    char passwordChar_ = 0;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    int alignment_ = 0;
};

class ListBox : public Control {
public:
    ListBox(Form* f, std::string n, int i = -1) : Control(f, std::move(n), i) { setBackColor(ColorWindow); }
    const char* typeName() const override { return "ListBox"; }
    bool focusable() const override { return true; }
    void addItem(const std::string& item, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& list(int i) const;
    void setList(int i, std::string item);
    const std::vector<std::string>& items() const { return items_; }
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);  // runs Click when the selection changes
    std::string text() const { return listIndex_ >= 0 ? items_[listIndex_] : std::string(); }
    bool sorted() const { return sorted_; }
    void setSorted(bool s) { sorted_ = s; }
    int topIndex() const { return topIndex_; }
    void setTopIndex(int t) { assign(topIndex_, t); }
    // Tab stops in dialog units (a quarter of the average character width).
    const std::vector<int>& tabStops() const { return tabStops_; }
    void setTabStops(std::vector<int> t) { assign(tabStops_, std::move(t)); }
    void userSelect(int i);  // a user's click on item i

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
    bool sorted_ = false;
    int topIndex_ = 0;
    std::vector<int> tabStops_;
};

class ComboBox : public ListBox {
public:
    using ListBox::ListBox;
    const char* typeName() const override { return "ComboBox"; }
    // The edit text (style 0) or the selected item (style 2).
    std::string text() const { return style_ == 2 ? ListBox::text() : editText_; }
    void setText(std::string t);
    int style() const { return style_; }
    void setStyle(int s) { assign(style_, s); }
    std::function<void()> onChange;

private:
    std::string editText_;
    int style_ = 0;
};

class ScrollBar : public Control {
public:
    ScrollBar(Form* f, std::string n, int i = -1, bool vertical = false)
        : Control(f, std::move(n), i), vertical_(vertical) {}
    const char* typeName() const override { return vertical_ ? "VScrollBar" : "HScrollBar"; }
    bool focusable() const override { return true; }
    bool vertical() const { return vertical_; }
    int value() const { return value_; }
    // A value outside Min..Max (either order) is an invalid-property error.
    void setValue(int v);
    int min() const { return min_; }
    int max() const { return max_; }
    void setMin(int m) { assign(min_, m); }
    void setMax(int m) { assign(max_, m); }
    void setRange(int mn, int mx) { min_ = mn; max_ = mx; touch(); }
    int smallChange() const { return small_; }
    int largeChange() const { return large_; }
    void setSmallChange(int s) { small_ = s; }
    void setLargeChange(int l) { large_ = l; }
    std::function<void()> onChange;
    std::function<void()> onScroll;
    void userScroll(int v);  // dragging the thumb: Scroll, then Change on release

private:
    bool vertical_;
    int value_ = 0, min_ = 0, max_ = 32767, small_ = 1, large_ = 1;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Form* f, std::string n, int i = -1) : ScrollBar(f, std::move(n), i, false) {}
};
class VScrollBar : public ScrollBar {
public:
    VScrollBar(Form* f, std::string n, int i = -1) : ScrollBar(f, std::move(n), i, true) {}
};

class Frame : public Control {
public:
    using Control::Control;
    const char* typeName() const override { return "Frame"; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s) { assign(borderStyle_, s); }

private:
    std::string caption_;
    int borderStyle_ = 1;
};

class Line : public Control {
public:
    Line(Form* f, std::string n, int i = -1) : Control(f, std::move(n), i) { setBackColor(0); }
    const char* typeName() const override { return "Line"; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2) { x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2; touch(); }
    void setX1(int v) { assign(x1_, v); }
    void setY1(int v) { assign(y1_, v); }
    void setX2(int v) { assign(x2_, v); }
    void setY2(int v) { assign(y2_, v); }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) { assign(borderColor_, c); }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { assign(borderWidth_, w); }
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s) { assign(borderStyle_, s); }
    // A line that marks a level across the controls it crosses (frames,
    // pictures, scroll bars) lies in front of them, where a line normally
    // lies under the windowed controls of its container. It never takes a
    // click: the controls under it keep theirs.
    bool overControls() const { return overControls_; }
    void setOverControls(bool v) { assign(overControls_, v); }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    bool overControls_ = false;
    Color borderColor_ = 0;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

class Shape : public Control {
public:
    using Control::Control;
    const char* typeName() const override { return "Shape"; }
    int shape() const { return shape_; }  // 0 rectangle, 1 square, 2 oval, 3 circle, 4/5 rounded
    void setShape(int s) { assign(shape_, s); }
    int backStyle() const { return backStyle_; }
    void setBackStyle(int s) { assign(backStyle_, s); }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { assign(fillColor_, c); }
    int fillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
    void setFillStyle(int s) { assign(fillStyle_, s); }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) { assign(borderColor_, c); }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { assign(borderWidth_, w); }

private:
    int shape_ = 0, backStyle_ = 0, fillStyle_ = 1, borderWidth_ = 1;
    Color fillColor_ = 0, borderColor_ = 0;
};

class Timer : public Control {
public:
    Timer(Form* f, std::string n, int i = -1);
    ~Timer() override;
    const char* typeName() const override { return "Timer"; }
    int interval() const { return interval_; }
    // Restarts the countdown of an armed timer; 0 stops the ticks.
    void setInterval(int ms);
    bool enabled() const { return timerEnabled_; }
    // Arming a running timer leaves its countdown; arming a stopped one
    // starts a full interval.
    void setEnabled(bool on);
    // How much later than due a tick may come on the real clock, so that it
    // shares a wake with other due events instead of waking the program on
    // its own (0: on time). The simulated clock keeps exact times.
    int slackMs() const { return slackMs_; }
    void setSlackMs(int ms) { slackMs_ = ms < 0 ? 0 : ms; }
    // How much earlier than due a tick may come on the real clock when the
    // program is awake then anyway (0: never early; at most kMaxLeadMs).
    static constexpr int kMaxLeadMs = 10;
    // On the real clock a timer whose interval is a whole number of beats
    // ticks on a beat (see EventLoop); one that must not wait for the beat
    // keeps its exact time, and what its tick changes on a shown window is
    // drawn in its own wake.
    bool onBeats() const { return onBeats_; }
    void setOnBeats(bool on) { onBeats_ = on; }
    int leadMs() const { return leadMs_; }
    void setLeadMs(int ms) { leadMs_ = ms < 0 ? 0 : ms > kMaxLeadMs ? kMaxLeadMs : ms; }
    // A poll only brings windows (and, for State, flags of the station) in
    // line with what the station's events left: run again with nothing
    // happened in between, its tick changes nothing, so the loop leaves such
    // a tick out and the program does not wake for it (see EventLoop).
    //  - Display: sets controls and timers that no other poll reads;
    //  - State: may also set station flags that other polls read (its first
    //    tick after an event counts as an event for the other polls).
    // Its tick must not depend on the time nor on anything that changes
    // outside the station's events (files, the clock).
    enum class Poll { No, Display, State };
    Poll poll() const { return poll_; }
    void setPoll(Poll p) { poll_ = p; }
    std::function<void()> onTimer;
    bool inTick() const { return inTick_; }
    // Called by the event loop.
    void tick();
    // Stops the timer without a handler (window unloaded).
    void halt();

private:
    friend class EventLoop;
    void sync(bool restart);
    int interval_ = 0;
    int slackMs_ = 0;
    int leadMs_ = 0;
    bool onBeats_ = true;
    bool timerEnabled_ = true;
    bool inTick_ = false;
    bool live_ = false;  // ticks only once its window has loaded
    Poll poll_ = Poll::No;
    // A poll's last tick: the loop's activity count after it, the count of
    // events at its last echo, and when it ran (long ago before the first).
    std::uint64_t pollSeen_ = 0;
    std::uint64_t pollEchoed_ = 0;
    long long pollRanMs_ = -(1LL << 40);
    std::uint64_t armSeq_ = 0;
    EventLoop* loop_ = nullptr;  // the loop it is armed on
    // Its place in that loop's queue, while it waits for its tick.
    bool queued_ = false;
    long long queuedDue_ = 0;
    std::uint64_t queuedSeq_ = 0;

public:
    // The window turns its timers live when it loads (design-enabled timers
    // start then).
    void goLive();
};

class MenuItem : public Control {
public:
    MenuItem(Form* f, std::string n, int i = -1, MenuItem* parent = nullptr);
    const char* typeName() const override { return "Menu"; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    bool checked() const { return checked_; }
    void setChecked(bool c) { assign(checked_, c); }
    MenuItem* parentItem() const { return parent_; }
    const std::vector<MenuItem*>& items() const { return children_; }
    bool isSeparator() const { return caption_ == "-"; }
    // A user's choice: enabled items run Click; an item with a submenu runs
    // Click when its submenu opens.
    void userClick() override;

private:
    std::string caption_;
    bool checked_ = false;
    MenuItem* parent_;
    std::vector<MenuItem*> children_;
};

}  // namespace le
