#pragma once
// Base of every control of a window. A control holds the properties the
// station's code reads and writes (positions in twips, colours as colour
// numbers, its own Visible flag) and the handlers of its events. Setting a
// property never redraws anything: the renderer follows the revision counter.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/errors.h"
#include "platform/font.h"

namespace le {

class Form;

// Mouse buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4; x and y
// in twips relative to the control.
struct MouseEvent {
    int button = 1;
    int shift = 0;
    double x = 0;
    double y = 0;
};

class Control {
public:
    Control(Form* form, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual const char* typeName() const = 0;
    Form* form() const { return form_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 outside a control array
    std::string fullName() const;         // "Label15(3)"

    // Container (frame or picture box) whose origin the position is relative
    // to; null for the window itself.
    Control* container() const { return container_; }
    void setContainer(Control* c) { assign(container_, c); }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { assign(left_, v); }
    void setTop(int v) { assign(top_, v); }
    virtual void setWidth(int v) { assign(width_, v); }
    virtual void setHeight(int v) { assign(height_, v); }
    void move(int l, int t, int w = -1, int h = -1);

    bool visible() const { return visible_; }  // the control's own flag
    void setVisible(bool v) { assign(visible_, v); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { assign(enabled_, v); }

    Color backColor() const { return backColor_; }
    virtual void setBackColor(Color c) { assign(backColor_, c); }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { assign(foreColor_, c); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { assign(font_, f); }
    void setFontBold(bool b) { font_.bold = b; touch(); }
    void setFontSize(double s) { font_.size = s; touch(); }
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string t) { assign(toolTip_, std::move(t)); }
    // Stacking: graphical controls (labels, lines, shapes) lie under the
    // windowed ones of their container; within each layer a higher z-order
    // lies in front. The design order gives the first z-orders (a later
    // control in front); a design or a routine changes them with the two
    // calls below.
    int zOrder() const { return zOrder_; }
    void setZOrder(int z) { assign(zOrder_, z); }
    // In front of every other control of its window ("bring to front").
    void bringToFront();
    // Behind every other control of its window ("send to back").
    void sendToBack();

    // Keyboard focus. Kinds that can hold it say so; each window keeps one
    // focused control (Form::activeControl), which receives the typing.
    virtual bool focusable() const { return false; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool t) { tabStop_ = t; }
    // Order of the Tab key; the design order unless set.
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    // Visible on its window: its own flag and those of all its containers.
    bool visibleOnWindow() const;
    // Enabled, it and all its containers.
    bool enabledOnWindow() const;
    // A focusable control, visible and enabled on its window.
    bool canTakeFocus() const;
    // Gives the control the focus of its window; a control that cannot take
    // it raises error 5 (invalid procedure call).
    void setFocus();
    bool hasFocus() const;
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p) { assign(mousePointer_, p); }

    // Handlers.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void(int& keyAscii)> onKeyPress;

    // A control that takes the user's actions whatever modal window or
    // message box stands in front of its window (a control that must never
    // wait for a box to be answered). Its design marks it; a pop-up menu
    // stays reachable when the control whose press opens it is marked, and
    // in it only the marked items take a choice. A window whose input
    // another window holds (Form::inputOwner) still refuses it.
    bool reachableUnderModal() const { return reachableUnderModal_; }
    void setReachableUnderModal(bool r) { reachableUnderModal_ = r; }

    // A stop control: a press on it takes its click even while a pop-up
    // menu is open (the menu closes and the stop acts, in the same press),
    // where a press on any other control only takes the menu down. Its
    // design marks it.
    bool isStopControl() const { return stopControl_; }
    void setStopControl(bool s) { stopControl_ = s; }

    // What a user's action does (renderer and tests). Disabled controls
    // receive nothing, nor do those of a window that takes no user's action
    // on them (Form::takesUserAction: another window holds the input, or a
    // modal window or box stands in front and the control is not marked).
    bool takesUserInput() const;
    virtual void userClick();
    void userDblClick();
    void userMouseDown(const MouseEvent& e);
    void userMouseMove(const MouseEvent& e);
    void userMouseUp(const MouseEvent& e);

    std::uint64_t revision() const { return revision_; }
    // Called by every property change; the renderer sets the global hook.
    void touch();
    static std::function<void(Control&)>& changeHook();

protected:
    // Sets a property and marks the control changed, only when the value
    // differs: a handler that writes the same text at every tick costs the
    // renderer nothing.
    template <class T, class V>
    void assign(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        touch();
    }
    // Runs the handler of an event ("Click", "Change"...) inside a handler
    // scope (so a window unloaded by its own handler outlives the call); see
    // EventLoop::runHandler for where an error that escapes it goes.
    void fire(const std::function<void()>& h, const char* event);
    void fireMouse(const std::function<void(const MouseEvent&)>& h, const MouseEvent& e, const char* event);
    // A user's click (or double click) on this control: its handler never
    // runs inside itself. While it runs (and waits, pumping events), the
    // same action of the user on the same control does nothing, as a press
    // on a button that is still down does nothing.
    void fireUserAction(const std::function<void()>& h, const char* event);
    // Where a handler of this control runs: its window and "Name(i).Event".
    HandlerError handlerSite(const char* event) const;

private:
    Form* form_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    bool visible_ = true;
    bool enabled_ = true;
    bool inUserAction_ = false;
    bool reachableUnderModal_ = false;
    bool stopControl_ = false;
    Color backColor_ = ColorIdle;
    Color foreColor_ = ColorWindowText;
    Font font_;
    std::string toolTip_;
    int zOrder_ = 0;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    int mousePointer_ = 0;
    std::uint64_t revision_ = 0;
};

// Control array: elements indexed as the window's code indexes them; indices
// need not start at 0 or be contiguous. A missing index is a run-time error.
template <class T>
class ControlArray {
public:
    ControlArray(Form* form, std::string name) : form_(form), name_(std::move(name)) {}
    T& add(int index) {
        auto& slot = items_[index];
        if (!slot) {
            slot = std::make_unique<T>(form_, name_, index);
            if (index >= 0 && index < kDirectMax) {
                if (static_cast<std::size_t>(index) >= direct_.size()) direct_.resize(index + 1, nullptr);
                direct_[index] = slot.get();
            }
        }
        return *slot;
    }
    T& operator[](int index) {
        // The station indexes its arrays many times at every frame: small
        // indices are found without a search.
        if (index >= 0 && static_cast<std::size_t>(index) < direct_.size() && direct_[index]) return *direct_[index];
        auto it = items_.find(index);
        if (it == items_.end())
            throw RuntimeError(ErrSubscript, "Control array element " + name_ + "(" + std::to_string(index) + ") does not exist");
        return *it->second;
    }
    const T& operator[](int index) const { return const_cast<ControlArray*>(this)->operator[](index); }
    bool has(int index) const { return items_.count(index) != 0; }
    int count() const { return static_cast<int>(items_.size()); }
    const std::string& name() const { return name_; }

private:
    Form* form_;
    std::string name_;
    static constexpr int kDirectMax = 1024;
    std::map<int, std::unique_ptr<T>> items_;
    std::vector<T*> direct_;  // the elements of index 0 to kDirectMax - 1
};

}  // namespace le
