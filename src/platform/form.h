#pragma once
// A window: its controls (members of the derived class, in design state when
// constructed), its lifecycle events and how it is shown.
//
// Windows are reached through a FormSlot, whose accessor loads the window
// hidden on first touch (constructor = design state, then load(), then its
// design-enabled timers start). Unloading runs queryUnload/unloadEvent (either
// may cancel), stops the timers and discards the object, so the next touch
// starts again from the design state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace le {

class FormSlotBase;

// Where a window places itself when it loads.
enum StartUpPosition { StartUpManual = 0, StartUpCenterOwner = 1, StartUpCenterScreen = 2 };

// Keys a user presses on a window (the platform's key codes).
enum UserKey { KeyTab = 9, KeyEnter = 13, KeyEscape = 27 };

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c)); }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { assign(left_, v); }
    void setTop(int v) { assign(top_, v); }
    void setWidth(int v) { width_ = v; touch(); if (onResize) onResize(); }
    void setHeight(int v) { height_ = v; touch(); if (onResize) onResize(); }
    void move(int l, int t, int w = -1, int h = -1);
    Color backColor() const { return backColor_; }
    // A new back colour erases what is drawn on the window.
    void setBackColor(Color c);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { assign(enabled_, e); }
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b) { assign(borderStyle_, b); }
    // The title bar's boxes: the close box comes with the control box; the
    // minimise and maximise boxes also need their own flags, which a fixed
    // dialog or tool window never shows.
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool b) { assign(controlBox_, b); }
    bool minButton() const { return minButton_; }
    void setMinButton(bool b) { assign(minButton_, b); }
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool b) { assign(maxButton_, b); }
    // Placed when it loads: as designed, centred on its owner (or on the
    // screen without one), or centred on the screen.
    int startUpPosition() const { return startUpPosition_; }
    void setStartUpPosition(int p) { startUpPosition_ = p; }
    Form* owner() const { return owner_; }
    void setOwner(Form* f) { owner_ = f; }
    bool alwaysOnTop() const { return onTop_; }
    void setAlwaysOnTop(bool t) { assign(onTop_, t); }
    int windowState() const { return windowState_; }  // 0 normal, 1 minimised, 2 maximised
    void setWindowState(int s) { assign(windowState_, s); }
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p) { assign(mousePointer_, p); }

    bool visible() const { return visible_; }
    // The same as a flag that a drawing on the window watches (Canvas).
    const bool* visibleFlag() const { return &visible_; }
    bool modal() const { return modal_; }
    // Modeless show; showing a shown window refreshes and raises it.
    void show();
    // Modal show: the window shows and stands in front of every other
    // window (ModalStack) until it is hidden, unloaded or destroyed; the call
    // returns at once (no nested loop: nothing below waits on the user).
    // What follows the user's answer belongs to the window's own buttons.
    void showModal();
    void hide();
    // Unload from the window's own code ("Unload Me"). False when cancelled.
    bool unloadMe();
    bool loaded() const { return loaded_; }
    // A user closes the window (its close box, the window manager's or the
    // keyboard's close): a window whose design names a cancel button acts as
    // if it was pressed; else query-unload with mode 0, which may cancel
    // (also for a window without a control box, whose close box only a
    // window manager may draw).
    void userClose();
    // The user moved the window (dragged its title bar, or the window
    // manager keeps it elsewhere than it was put): Left and Top follow,
    // then onMoved runs.
    void userMove(int left, int top);

    // Keyboard. One control of the window holds the focus: SetFocus, a
    // click and the Tab key move it; typing goes to it. Enter presses the
    // focused button, else the default button (a text box then gets no
    // Enter), else goes to the focused control as key 13; Escape presses the
    // cancel button, else goes to the focused control. A default or cancel
    // button counts only while it is visible and enabled on its window.
    Control* activeControl() const { return active_; }
    // Changes each time the window's own code (SetFocus) moves the focus.
    std::uint64_t focusSerial() const { return focusSerial_; }
    // A user's click or the renderer gave the control the focus.
    void userFocus(Control* c);
    // Tab (or Shift+Tab): the next (previous) control in tab order that can
    // take the focus.
    void userTab(bool backwards = false);
    // A key of UserKey; false when nothing used it.
    bool userKey(int key);
    // Typing: Enter (\r) and Escape (\x1b) as userKey, Tab (\t) as userTab,
    // other characters into the focused text box.
    void userType(const std::string& chars);
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;

    // The window that holds the user's input, as a main window locked behind
    // its login pane does: while one is set, every other window, loaded
    // before or after, keeps what it shows but takes nothing from the user
    // (no click, key, typing, focus, menu choice or close reaches it or its
    // controls), and the renderer keeps it behind the window that holds the
    // input; message boxes still take their answers. Null: every window
    // takes input. A window that goes gives the input back.
    static Form* inputOwner();
    static void setInputOwner(Form* owner);
    // True while another window holds the user's input.
    bool inputHeld() const;
    // True while a modal window or a message box stands in front of this
    // window (ModalStack): another modal window, or any box.
    bool heldByModal() const;
    // Whether a user's action reaches the window: on the window itself (c
    // null: its client area, its keys, typing, focus and Tab, its menu
    // bar, its close) or on its control c. Never while another window holds
    // the input (inputHeld); while a modal window or a box stands in front
    // of it (heldByModal), only on a control marked as reachable under a
    // modal (Control::reachableUnderModal). The renderer asks the same for
    // every input event it lets through.
    bool takesUserAction(const Control* c = nullptr) const;

    // The window's own persistent drawing surface, under its controls (the
    // same drawing as a picture box's; origin at the top-left corner of the
    // client area). It exists once something is drawn on it.
    bool hasDrawing() const { return canvas_ != nullptr; }
    Canvas& canvas();
    void cls();
    void line(double x1, double y1, double x2, double y2, Color c);
    void box(double x1, double y1, double x2, double y2, Color c, bool filled);
    void pset(double x, double y, Color c);
    void print(std::string_view text);
    void setDrawForeColor(Color c) { canvas().setForeColor(c); }
    void setCurrentX(double x) { canvas().setCurrentX(x); }
    void setCurrentY(double y) { canvas().setCurrentY(y); }
    void setDrawStyle(DrawStyle s) { canvas().setDrawStyle(s); }
    void setDrawWidth(int px) { canvas().setDrawWidth(px); }
    void setDrawFont(const Font& f) { canvas().setFont(f); }
    Color point(double x, double y) { return canvas().point(x, y); }

    // Events. load() and queryUnload() are the window's own design-time
    // steps; onLoad and onQueryUnload are the handlers attached from outside
    // (onLoad runs after load(); onQueryUnload runs when queryUnload() did
    // not cancel).
    virtual void load() {}
    // Return true to cancel. mode 0 = user closed the window, 1 = by code.
    virtual bool queryUnload(int mode) { (void)mode; return false; }
    virtual bool unloadEvent() { return false; }  // true cancels
    std::function<void()> onLoad;
    std::function<bool(int mode)> onQueryUnload;  // true cancels
    std::function<void()> onActivate;
    std::function<void()> onResize;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void()> onClick;
    std::function<void()> onMoved;  // the user moved the window (userMove)

    // Controls in creation order (later ones in front), and top-level menus.
    const std::vector<Control*>& controls() const { return controls_; }
    // Changes whenever a control is added to or taken from the window.
    std::uint64_t controlSetRevision() const { return controlSetRevision_; }
    std::vector<MenuItem*> menuBar() const;

    // Pop-up menu at the pointer; the renderer shows it, tests read it.
    void popupMenu(MenuItem& menu);
    static std::function<void(Form&, MenuItem&)>& popupHook();

    // Moves with every change of the window or of one of its controls.
    std::uint64_t revision() const { return revision_; }
    // Moves only with the window's own properties (caption, size, colours,
    // state, focus), not with its controls'.
    std::uint64_t ownRevision() const { return ownRevision_; }
    void touch();

    // Hooks for the renderer and the test harness.
    struct Hooks {
        std::function<void(Form&)> shown;     // show / showModal / raise
        std::function<void(Form&)> hidden;
        std::function<void(Form&)> unloaded;  // before the object is retired
        std::function<void(Form&)> modal;     // shown modally: a test may act
    };
    static Hooks& hooks();

    // Lifecycle, driven by FormSlot.
    void attach(FormSlotBase* slot) { slot_ = slot; }
    void runLoad();
    void markUnloaded();

private:
    // Sets a property of the window and marks it changed, only when the
    // value differs.
    template <class T, class V>
    void assign(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        touch();
    }
    friend class Control;
    void registerControl(Control* c) {
        controls_.push_back(c);
        ++controlSetRevision_;
    }
    void unregisterControl(Control* c);
    void focusByCode(Control* c);
    void placeAtStartUp();
    // A modal window hidden or unloaded stands in front no more.
    void standNoMore();
    CommandButton* buttonWhere(bool (CommandButton::*flag)() const) const;

    std::string name_;
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    Color backColor_ = ColorIdle;
    bool enabled_ = true;
    int borderStyle_ = 2;
    bool controlBox_ = true;
    bool minButton_ = true;
    bool maxButton_ = true;
    int startUpPosition_ = StartUpManual;
    Form* owner_ = nullptr;
    Control* active_ = nullptr;
    std::uint64_t focusSerial_ = 0;
    std::unique_ptr<Canvas> canvas_;
    bool onTop_ = false;
    int windowState_ = 0;
    int mousePointer_ = 0;
    bool visible_ = false;
    bool modal_ = false;
    bool loaded_ = false;
    std::vector<Control*> controls_;
    std::uint64_t controlSetRevision_ = 0;
    FormSlotBase* slot_ = nullptr;
    std::uint64_t revision_ = 0;
    std::uint64_t ownRevision_ = 0;
    void controlTouched();  // one of its controls changed
};

// Owner of one window: lazy load on access, unload back to design state.
class FormSlotBase {
public:
    explicit FormSlotBase(std::string name) : name_(std::move(name)) {}
    virtual ~FormSlotBase() = default;
    const std::string& name() const { return name_; }
    virtual Form* peekForm() const = 0;
    bool loaded() const { return peekForm() != nullptr; }
    virtual Form& form() = 0;
    // Unload by code (query-unload mode 1). False when cancelled.
    bool unload() { return unload(1); }
    bool unload(int mode);
    // Drops the window without its unload events (the program has ended).
    void discard();

protected:
    virtual std::shared_ptr<Form> release() = 0;

private:
    std::string name_;
};

template <class T>
class FormSlot : public FormSlotBase {
public:
    using Factory = std::function<std::shared_ptr<T>()>;
    FormSlot(std::string name, Factory f) : FormSlotBase(std::move(name)), factory_(std::move(f)) {}
    // Touching the window loads it hidden when it is not loaded.
    T& operator()() {
        if (!form_) {
            form_ = factory_();
            form_->attach(this);
            form_->runLoad();
        }
        return *form_;
    }
    T* peek() const { return form_.get(); }
    Form* peekForm() const override { return form_.get(); }
    Form& form() override { return (*this)(); }

protected:
    std::shared_ptr<Form> release() override {
        std::shared_ptr<Form> f = form_;
        form_.reset();
        return f;
    }

private:
    Factory factory_;
    std::shared_ptr<T> form_;
};

}  // namespace le
