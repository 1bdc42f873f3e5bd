#pragma once
// One window on screen: the top-level widget of a form and one Qt widget per
// control, kept in step with the objects (sync() applies what changed since
// the last time), and the user's input turned into the controls' user events.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QObject>
#include <QPointer>

#include "gui/form_window.h"
#include "gui/title_bar_hints.h"
#include "platform/form.h"

class QAction;
class QMenu;
class QTimer;

namespace le::gui {

class Renderer;
class TabListDelegate;

class FormView : public QObject {
public:
    FormView(Form& form, Renderer& renderer);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    Form* form() const { return form_; }
    FormWindow* window() const { return window_; }

    // Applies every change of the form and its controls since the last sync.
    void sync();
    // A control of the form changed: the next sync applies it without a
    // walk over all the window's controls.
    void controlChanged(const Control& c);
    // The form was shown (or shown again: raised).
    void showWindow();
    // The form is gone: drop every link to it and take the window down.
    void detach();
    // The form is gone for good: detached, and this view and its window
    // deleted once no user action of the window is being delivered (a
    // handler of the window may still be running, waiting in a pump, when
    // another action unloads the window).
    void retire();
    // Shows a menu of the form as a pop-up at the pointer, without a loop
    // of its own: the handler that pops it up goes on at once.
    void popup(MenuItem& menu);

    // Kept above the other windows: always-on-top or modal, or opened by
    // the user over such a window (raisedForUser), and not held.
    bool keptOnTop() const;
    // Opened at the user's request over a window kept on top, it is kept
    // on top with them until the user works in another window of the
    // station.
    bool raisedForUser() const { return raisedForUser_; }
    void dropRaisedForUser();

    // For tests and the application.
    QWidget* widgetOf(const Control& c) const;
    QAction* actionOf(const MenuItem& m) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { None, Label, Button, Check, Option, Text, MultiText, List, Combo, Scroll, Frame, Picture, Line, Shape, Menu };
    struct Rec {
        Control* c = nullptr;
        Kind kind = Kind::None;
        int order = 0;                 // creation order
        QWidget* w = nullptr;
        QAction* action = nullptr;     // menu item
        QMenu* menu = nullptr;         // menu item with a submenu
        TabListDelegate* delegate = nullptr;
        std::uint64_t rev = 0;
        bool stale = true;             // apply on the next sync whatever the revision
        bool queued = false;           // in the list of controls changed since the last sync
        std::uint64_t canvasRev = ~std::uint64_t(0);
        Control* container = nullptr;  // as last applied
        int z = 0;
        std::vector<std::string> items;  // list contents as last applied
        int topIndex = -1;
        std::uint64_t selectionRev = 0;  // the text box's selection last applied
        // The font last applied, so that a change of the text alone builds
        // no Qt font.
        std::optional<Font> font;
        bool pressed = false;          // a press on a passive control awaits its release
        bool doubleClicked = false;
        int rowAtPress = -1;
    };

    // One entry per kind of control: which controls it takes, how their
    // widget is made, how its signals become the control's user events and
    // how the control's own properties are applied to it (the properties
    // every kind shares are applied by applyCommon). Entries are tried in
    // order, so a kind derived from another comes first.
    using Create = QWidget* (FormView::*)(Rec&, QWidget* parent);
    using Step = void (FormView::*)(Rec&);
    struct KindOps {
        Kind kind;
        bool (*takes)(const Control&);
        Create create;
        Step connect;  // may be null
        Step apply;    // may be null
    };
    static const std::vector<KindOps>& kinds();
    static const KindOps* opsOf(Kind k);

    QWidget* createLabel(Rec& r, QWidget* parent);
    QWidget* createButton(Rec& r, QWidget* parent);
    QWidget* createCheck(Rec& r, QWidget* parent);
    QWidget* createOption(Rec& r, QWidget* parent);
    QWidget* createText(Rec& r, QWidget* parent);
    QWidget* createMultiText(Rec& r, QWidget* parent);
    QWidget* createList(Rec& r, QWidget* parent);
    QWidget* createCombo(Rec& r, QWidget* parent);
    QWidget* createScroll(Rec& r, QWidget* parent);
    QWidget* createFrame(Rec& r, QWidget* parent);
    QWidget* createPicture(Rec& r, QWidget* parent);
    QWidget* createLine(Rec& r, QWidget* parent);
    QWidget* createShape(Rec& r, QWidget* parent);

    void connectClick(Rec& r);  // buttons, check boxes and option buttons
    void connectText(Rec& r);
    void connectMultiText(Rec& r);
    void connectList(Rec& r);
    void connectCombo(Rec& r);
    void connectScroll(Rec& r);

    void applyLabel(Rec& r);
    void applyButton(Rec& r);
    void applyCheck(Rec& r);
    void applyOption(Rec& r);
    void applyText(Rec& r);
    void applyMultiText(Rec& r);
    void applyList(Rec& r);
    void applyCombo(Rec& r);
    void applyScroll(Rec& r);
    void applyFrame(Rec& r);
    void applyPicture(Rec& r);
    void applyLine(Rec& r);
    void applyShape(Rec& r);

    // Runs a user action on the form's objects: an error it raises is
    // reported, never thrown into Qt; the control is brought in step after.
    void deliver(Control* c, const std::function<void()>& action);

    void applyForm();
    void applyWindowFlags();
    TitleBarBoxes titleBarBoxes() const;
    void askBoxes();  // the title-bar hints, to the window manager
    void applyDrawing();
    void applyFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    // Another window holds the user's input (or gives it back): a cover
    // over the client area takes the pointer and the keys, the menu bar
    // takes no choice; what the window shows stays as it is.
    void applyHold();
    // The window takes the user's input over from all others (or gives it
    // back).
    void applyOwning();
    // The always-on-top flag as keptOnTop() says, told to the shown window.
    void applyKeptOnTop();
    // The window shown again while a pop-up menu was open: what holds the
    // input then (a notice or a box in front of it), else this window, takes
    // the activation once the menus have closed, unless another window took
    // it meanwhile.
    void activateAfterMenus();
    // A window whose input another window of the station holds goes right
    // behind that window (or behind every window, when that one is not on
    // the screen); other programs' windows are left where they are.
    void keepBehindOwner();
    // The window that holds the station's input, when it is on the screen.
    QWidget* ownerWindowOnScreen() const;
    // A held window the user activated (a click, Alt+Tab): behind the
    // window that holds the input, which takes the keyboard.
    void giveBackToOwner();
    void keepCoverInFront();
    void updateControlSet();
    std::vector<Rec*> takeChanged();  // empties the list of changed controls
    void createWidget(Rec& r);
    void applyRec(Rec& r);
    void applyCommon(Rec& r);
    void applyCanvas(Rec& r);
    void applyMenuItem(Rec& r);
    void rebuildMenus();
    void buildMenu(MenuItem* item, QWidget* into);
    void syncMenuTree(MenuItem* item);
    void updateMenuBarShown();
    void restack();
    QWidget* parentFor(Control* container) const;
    QPoint originOf(Control* container) const;
    Rec* recOf(QObject* o) const;
    Rec* recOf(const Control* c) const;
    // Whether a user's action aimed at this widget of the window (or the
    // window itself) reaches the form: the platform's own rule
    // (Form::takesUserAction) for the control the widget shows.
    bool takesUserActionAt(QObject* target) const;
    // A press on this widget while a pop-up menu is open: taken as its
    // click when it is a stop control that takes the user's action now,
    // the menus taken down first.
    bool pressThroughMenu(QObject* target);
    bool mouse(Rec* r, QEvent* e);
    bool formMouse(QEvent* e);
    bool keyPress(Rec* r, QEvent* e);
    bool focusIn(Rec* r, QEvent* e);
    bool windowKey(int key);
    bool windowTab(bool backwards);
    void userMoved(QPoint p);
    void userResized(QSize s);
    // The window placed by the program (its first showing, a move): its
    // frame's top-left corner is where the form's Left and Top put it, once
    // the window manager has told the frame (see checkPlacement).
    void watchPlacement();
    void checkPlacement();

    Form* form_;
    Renderer& renderer_;
    FormWindow* window_;
    // The user's actions of this window being delivered (one inside another
    // while a handler waits), a window detached meanwhile that is deleted
    // when the last one ends, and whether this view goes then too.
    int delivering_ = 0;
    FormWindow* doomedWindow_ = nullptr;
    bool retired_ = false;
    std::unordered_map<const Control*, std::unique_ptr<Rec>> recs_;
    std::vector<Rec*> ordered_;
    std::vector<Rec*> pictures_;  // picture boxes, in order
    std::vector<MenuItem*> topMenus_;  // the menu bar's items, as last built
    std::optional<std::uint64_t> controlSetRev_;  // the window's control set last looked at
    bool walkPending_ = false;    // a control was marked stale by a user's action
    // The controls changed since the last sync, when that is all there is
    // to apply; a walk over every control when a change was not listed
    // (the first sync, a control that came or went).
    std::vector<Rec*> changed_;
    bool walkAll_ = true;
    std::uint64_t ownRev_ = ~std::uint64_t(0);  // the window's own revision last applied
    QHash<QObject*, Rec*> byObject_;
    std::vector<QObject*> menuObjects_;  // menus and actions of the last build
    std::uint64_t formRev_ = ~std::uint64_t(0);
    bool stackDirty_ = true;
    bool menusDirty_ = true;
    bool flagsApplied_ = false;
    Qt::WindowFlags flags_;
    TitleBarBoxes boxes_;
    int left_ = -1, top_ = -1, width_ = -1, height_ = -1, state_ = -1;
    QTimer* placement_ = nullptr;  // runs while a placement is being checked
    int placementChecks_ = 0;
    int placementMoves_ = 0;
    std::uint64_t drawingRev_ = ~std::uint64_t(0);
    std::uint64_t focusSerial_ = 0;  // the window's focus serial last applied
    Control* focused_ = nullptr;     // the control whose widget was last given the focus
    bool applying_ = false;
    bool held_ = false;    // the hold last applied
    bool owning_ = false;  // holding every other window's input, as last applied
    bool modalHeld_ = false;  // a modal window or box in front of it, as last applied
    bool behindOwnerPending_ = false;  // shown while held: put behind the owner once managed
    bool frontPending_ = false;   // first shown at the user's request: in front once managed
    bool showPending_ = false;    // shown while a pop-up menu is open: comes up once it has closed
    bool flagsPending_ = false;   // new window flags waiting for the open menus to close
    bool raisedForUser_ = false;  // kept on top while the user works in it (keptOnTop)
};

}  // namespace le::gui
