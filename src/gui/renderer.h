#pragma once
// The Qt Widgets renderer: every form that is shown becomes a real window,
// kept in step with its objects; message boxes and input boxes are shown for
// real; pop-up menus open at the pointer. Creating the renderer installs it
// (the platform's hooks point to it), destroying it takes it out again.
//
// Changes to controls mark the windows dirty and are applied together on a
// timer, so that a handler that sets a hundred properties costs one pass: at
// once after a user's action; on the real clock, what the timers on the beat
// change in the wake of their beat, and the station's other changes (a
// frame's readings) on the second beat after them, together with what came
// since (on the simulated clock at once). The application (or a test) may
// also call syncNow(). A hidden window is brought in step when it is shown
// again, not while it is hidden.
#include <cstdint>
#include <functional>
#include <map>

#include <QObject>
#include <QTimer>

#include "gui/input_gate.h"
#include "gui/menu_keys.h"
#include "gui/press_through_menu.h"
#include "platform/dialogs.h"
#include "platform/form.h"

namespace le::gui {

class FormView;

class Renderer : public QObject {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A sync at once.
    void requestSync();
    // A sync on the second beat of the real clock after the first change
    // not yet on screen (none when nothing that shows changed).
    void requestSyncOnBeat();
    // Only when something that shows on screen changed since the last sync
    // (the call after every wake of the loop): in the wake of a beat of the
    // real clock, at once when the beat's timers changed the screen or the
    // changes waited their beats, else on that second beat.
    void requestSyncIfChanged();
    void syncNow();

    // The view of a form that has been shown, or null.
    FormView* viewOf(const Form& f) const;
    // Its top-level widget, or null.
    QWidget* windowOf(const Form& f) const;

    // The window that holds the user's input, when it is on the screen: the
    // message box in front, else the window that holds every other
    // window's input (the login pane's), else the modal window in front.
    QWidget* inputHolderOnScreen() const;
    // A window that takes no user's action became the active one (a click
    // on one of its controls marked reachable under a modal, Alt+Tab): the
    // activation goes back to the window that holds the input, once no
    // mouse button is down (the click it took ends first).
    void giveActivationBack(QWidget* from);

    // A window of the station became the active one: a window opened by
    // the user over the windows kept on top (FormView::raisedForUser)
    // goes back among the others once the user works in another one (not
    // a modal window, which stands in front of them all).
    void windowActivated(const FormView& active);
    // Whether a window of the station other than `except` is on the screen
    // and kept above the others.
    bool windowKeptOnTopShown(const FormView* except) const;

    // Called after a form was unloaded (its window is gone).
    std::function<void(Form&)> onFormUnloaded;
    // Called once, before the first window is made (its text is the first
    // laid out).
    std::function<void()> beforeFirstWindow;

private:
    FormView* ensureView(Form& f);
    void formShown(Form& f);
    void formHidden(Form& f);
    void formUnloaded(Form& f);
    void popup(Form& f, MenuItem& m);

    InputGate gate_;
    PressThroughMenu pressThroughMenu_;
    MenuKeys menuKeys_;
    std::map<const Form*, FormView*> views_;
    QTimer syncTimer_;
    std::uint64_t synced_ = ~std::uint64_t(0);  // the screen change count last brought to screen
    // Real clock: the beat on which the changes not yet on screen are due
    // (-1: none is waiting).
    long long dueBeat_ = -1;
    bool noteChange();  // false when none waits
    Form::Hooks previousHooks_;
    std::function<void(Control&)> previousChangeHook_;
    std::function<void(Form&, MenuItem&)> previousPopupHook_;
    std::function<void(const ShownBox&)> previousAskHost_;
    std::function<void(const ShownBox&)> previousNoticeHost_;
    std::function<void(std::uint64_t)> previousNoticeCloser_;
    std::pair<int, int> previousScreen_;
    std::pair<int, int> previousFrame_;
};

}  // namespace le::gui
