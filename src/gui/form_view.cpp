#include "gui/form_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "gui/input_shield.h"
#include "gui/open_menus.h"
#include "gui/qt_convert.h"
#include "gui/renderer.h"
#include "gui/title_bar_hints.h"
#include "gui/window_frame.h"
#include "platform/event_loop.h"
#include "platform/picture_box.h"
#include "platform/screen.h"

namespace le::gui {

FormView::FormView(Form& form, Renderer& renderer)
    : form_(&form), renderer_(renderer), window_(new FormWindow) {
    window_->setObjectName(qs(form.name()));
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    window_->client()->installEventFilter(this);
    window_->onCloseBox = [this] { deliver(nullptr, [this] { form_->userClose(); }); };
    window_->onUserMove = [this](QPoint p) { userMoved(p); };
    window_->onUserResize = [this](QSize s) { userResized(s); };
    window_->onUserState = [this](int s) {
        if (s == state_) return;
        // A window manager may draw boxes the design does not give the
        // window; what they do is undone.
        const TitleBarBoxes boxes = titleBarBoxes();
        const bool allowed = s == 0 || (s == 1 ? boxes.minimise : boxes.maximise);
        if (!allowed) {
            QTimer::singleShot(0, window_, [w = window_] { w->showNormal(); });
            return;
        }
        state_ = s;
        deliver(nullptr, [this, s] { form_->setWindowState(s); });
    };
    window_->onKey = [this](int key) { return windowKey(key); };
    window_->onTab = [this](bool backwards) { return windowTab(backwards); };
    window_->onActivated = [this] {
        if (form_) renderer_.windowActivated(*this);
        if (held_) {
            // After the window manager has done what it does with the
            // activation (it raised the window); not once this view is gone.
            QTimer::singleShot(0, this, [this] {
                if (form_ && window_ && held_ && window_->isActiveWindow()) giveBackToOwner();
            });
        } else if (form_ && form_->heldByModal()) {
            // A click on one of its controls marked reachable (a stop), or
            // Alt+Tab: the keyboard goes back to what stands in front.
            renderer_.giveActivationBack(window_);
        }
    };
    window_->takesUserAction = [this](QObject* target) { return takesUserActionAt(target); };
    window_->takesPressThroughMenu = [this](QObject* target) { return pressThroughMenu(target); };
    sync();
}

FormView::~FormView() {
    if (doomedWindow_) doomedWindow_->deleteLater();
    if (window_) {
        window_->detach();
        delete window_;
    }
}

namespace {

// How many of the user's actions are being delivered (one inside another
// when a handler waits): a window shown meanwhile is shown at the user's
// request.
int userActions = 0;

}  // namespace

void FormView::deliver(Control* c, const std::function<void()>& action) {
    if (!form_) return;
    const std::string formName = form_->name();
    try {
        ++userActions;
        ++delivering_;
        struct Done {
            int& delivering;
            ~Done() {
                --userActions;
                --delivering;
            }
        } done{delivering_};
        action();
    } catch (const std::exception& ex) {
        EventLoop::current().reportHandlerError({formName, c && form_ ? c->fullName() : std::string(), ex.what()});
    }
    // The window was unloaded during the action (its own handler, or one
    // that ran while it waited): it goes once its last action is delivered.
    if (!form_) {
        if (delivering_ == 0) {
            if (doomedWindow_) doomedWindow_->deleteLater();
            doomedWindow_ = nullptr;
            if (retired_) deleteLater();
        }
        EventLoop::current().noteActivity();
        renderer_.requestSync();
        return;
    }
    // What the user set (a text, a bar's value) may be what a poll timer
    // follows, even when no handler ran.
    EventLoop::current().noteActivity();
    // The user's action may have changed the widget on its own (a tick, a
    // text): the control's state is applied again even when it did not move.
    if (form_ && c)
        if (Rec* r = recOf(c)) {
            r->stale = true;
            walkPending_ = true;
        }
    renderer_.requestSync();
}

void FormView::detach() {
    if (!form_) return;
    form_ = nullptr;
    changed_.clear();
    recs_.clear();
    ordered_.clear();
    pictures_.clear();
    byObject_.clear();
    window_->detach();
    window_->hide();
    // Its widgets may be on the stack, under a handler of the window that
    // waits: deleted when the last of its actions is delivered.
    if (delivering_ == 0)
        window_->deleteLater();
    else
        doomedWindow_ = window_;
    window_ = nullptr;
}

void FormView::retire() {
    detach();
    if (delivering_ == 0)
        deleteLater();
    else
        retired_ = true;
}

QWidget* FormView::widgetOf(const Control& c) const {
    Rec* r = recOf(&c);
    return r ? r->w : nullptr;
}

QAction* FormView::actionOf(const MenuItem& m) const {
    Rec* r = recOf(&m);
    return r ? r->action : nullptr;
}

FormView::Rec* FormView::recOf(QObject* o) const { return byObject_.value(o, nullptr); }

bool FormView::takesUserActionAt(QObject* target) const {
    if (!form_) return false;
    // The control whose widget holds the target (a list's viewport, a
    // cover over a container), else the window itself.
    const Control* c = nullptr;
    for (QObject* o = target; o && o != window_ && !c; o = o->parent())
        if (Rec* r = recOf(o)) c = r->c;
    return form_->takesUserAction(c);
}

bool FormView::pressThroughMenu(QObject* target) {
    if (!form_) return false;
    Rec* r = nullptr;
    for (QObject* o = target; o && o != window_ && !r; o = o->parent()) r = recOf(o);
    if (!r || !r->w || !r->c->isStopControl()) return false;
    Control* c = r->c;
    // Refused where a click on it would be: out of sight, disabled, or a
    // window that takes no action on it now (held by another window).
    if (!r->w->isVisible() || !r->w->isEnabled() || !c->visibleOnWindow() || !c->enabledOnWindow() ||
        !form_->takesUserAction(c))
        return false;
    // The menus go as a press outside them takes them down; then the stop.
    closeMenus();
    deliver(c, [c] { c->userClick(); });
    return true;
}

FormView::Rec* FormView::recOf(const Control* c) const {
    auto it = recs_.find(c);
    return it == recs_.end() ? nullptr : it->second.get();
}

// ---- sync ----

void FormView::controlChanged(const Control& c) {
    if (!form_ || walkAll_) return;
    Rec* r = recOf(&c);
    if (!r) {
        walkAll_ = true;  // a control not seen yet
        return;
    }
    if (r->queued) return;
    r->queued = true;
    changed_.push_back(r);
}

std::vector<FormView::Rec*> FormView::takeChanged() {
    std::vector<Rec*> taken;
    taken.swap(changed_);
    for (Rec* r : taken) r->queued = false;
    return taken;
}

void FormView::sync() {
    if (!form_ || applying_) return;
    applying_ = true;
    // Every change of a control also changes its window's revision, so an
    // unchanged window needs no look at its controls: only its pictures,
    // which are drawn on without a mark, are looked at.
    const bool formChanged = form_->revision() != formRev_;
    // First: a control that went away may still be listed as changed.
    updateControlSet();
    if (form_->inputHeld() != held_) applyHold();
    if ((Form::inputOwner() == form_) != owning_) applyOwning();
    if (form_->heldByModal() != modalHeld_) {
        // The pop-up menus' items show which ones take a choice now.
        modalHeld_ = !modalHeld_;
        for (Rec* r : ordered_)
            if (r->kind == Kind::Menu) r->stale = true;
        walkPending_ = true;
    }
    if (formChanged) {
        formRev_ = form_->revision();
        if (menusDirty_) rebuildMenus();
    }
    if (walkAll_ || walkPending_) {
        walkAll_ = false;
        walkPending_ = false;
        takeChanged();
        for (Rec* r : ordered_) {
            const bool changed = r->stale || r->rev != r->c->revision();
            if (changed) applyRec(*r);
            else if (r->kind == Kind::Picture) applyCanvas(*r);
        }
    } else {
        // Applying may change controls again (a handler run by a modal
        // loop): what comes in meanwhile waits for the next sync.
        for (Rec* r : takeChanged())
            if (r->stale || r->rev != r->c->revision()) applyRec(*r);
        for (Rec* r : pictures_) applyCanvas(*r);
    }
    if (formChanged) {
        updateMenuBarShown();
        applyDrawing();
    }
    if (form_->ownRevision() != ownRev_) {
        ownRev_ = form_->ownRevision();
        applyForm();
    }
    if (raisedForUser_ && !form_->visible()) dropRaisedForUser();
    if (stackDirty_) restack();
    if (held_) keepCoverInFront();
    applyFocus();
    applying_ = false;
}

void FormView::applyHold() {
    held_ = form_->inputHeld();
    QWidget* client = window_->client();
    window_->menuBar()->setEnabled(form_->enabled() && !held_);
    // Not kept above the window that holds the input (which comes in front,
    // applyOwning), and shown without taking the keyboard from it; at the
    // end of the hold an always-on-top window goes back above the others.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, held_);
    applyKeptOnTop();
    if (held_) {
        // A window on the screen goes behind the one that holds the input;
        // one that comes up while held goes there once it is up
        // (showWindow).
        if (window_->isVisible()) keepBehindOwner();
        InputShield::cover(client, true);
        // The keys go to the cover, which keeps them; the window's own focus
        // waits (applyFocus).
        if (InputShield* cover = InputShield::of(client)) cover->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without the focus first: Qt would move it on to the next control by
    // itself as the cover goes, and the window's focus with it.
    if (InputShield* cover = InputShield::of(client)) cover->clearFocus();
    InputShield::cover(client, false);
    // The window's own focus comes back as it stands, without activating
    // the window.
    focused_ = nullptr;
    focusSerial_ = form_->focusSerial();
}

void FormView::applyKeptOnTop() {
    if (!flagsApplied_ || flags_.testFlag(Qt::WindowStaysOnTopHint) == keptOnTop()) return;
    flags_.setFlag(Qt::WindowStaysOnTopHint, keptOnTop());
    // Told to the window manager as it stands, without taking the window
    // down and up again as a new set of flags does.
    window_->overrideWindowFlags(flags_);
    if (QWindow* handle = window_->windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, keptOnTop());
}

void FormView::applyOwning() {
    owning_ = Form::inputOwner() == form_;
    // While it holds the input the window stays above the station's other
    // windows, never above other programs': those held go behind it, one
    // shown meanwhile (by a timer) goes behind it once up, and one the user
    // clicks or activates goes back behind it (keepBehindOwner,
    // giveBackToOwner).
    if (!owning_) return;
    // The window that takes the input over comes in front of those it
    // holds, with the keyboard, even where the window manager keeps a
    // program from taking the activation from the window clicked last: the
    // user can work with no other window now. After this pass of the
    // renderer, so that the window manager has heard first that they are
    // no longer kept above the others; and once no pop-up menu is open,
    // which stays open and working meanwhile.
    QTimer::singleShot(0, window_, [w = window_] {
        onceNoMenuOpen(w, [w] {
            if (!w->isVisible()) return;
            w->raise();
            w->activateWindow();
            activateForUser(w);
        });
    });
}

bool FormView::keptOnTop() const {
    return (form_->alwaysOnTop() || form_->modal() || raisedForUser_) && !held_;
}

void FormView::dropRaisedForUser() {
    if (!raisedForUser_) return;
    raisedForUser_ = false;
    if (form_) applyKeptOnTop();
}

void FormView::activateAfterMenus() {
    // The window active when the menu opened (the one the menu belongs to):
    // another one active when the menus have closed was given the
    // activation meanwhile (a window the menu's choice opened), and keeps
    // it, unless a notice or box stands in front, which takes it.
    QPointer<QWidget> activeThen = QApplication::activeWindow();
    onceNoMenuOpen(this, [this, activeThen] {
        if (!form_ || held_ || !window_->isVisible()) return;
        if (QWidget* holder = renderer_.inputHolderOnScreen()) {
            holder->raise();
            holder->activateWindow();
            activateForUser(holder);
            return;
        }
        if (form_->heldByModal() || QApplication::activeWindow() != activeThen.data()) return;
        window_->raise();
        window_->activateWindow();
    });
}

QWidget* FormView::ownerWindowOnScreen() const {
    Form* owner = Form::inputOwner();
    QWidget* ownerWindow = owner ? renderer_.windowOf(*owner) : nullptr;
    return ownerWindow && ownerWindow->isVisible() ? ownerWindow : nullptr;
}

void FormView::keepBehindOwner() {
    QWidget* ownerWindow = ownerWindowOnScreen();
    if (ownerWindow && stackBelow(window_, ownerWindow)) return;
    window_->lower();
}

void FormView::giveBackToOwner() {
    keepBehindOwner();
    QWidget* ownerWindow = ownerWindowOnScreen();
    if (!ownerWindow) return;
    ownerWindow->raise();
    ownerWindow->activateWindow();
    activateForUser(ownerWindow);
}

void FormView::keepCoverInFront() {
    // A widget made or raised since lies in front of the cover otherwise.
    InputShield* cover = InputShield::of(window_->client());
    if (cover && window_->client()->children().constLast() != cover) cover->raise();
}

void FormView::updateControlSet() {
    if (controlSetRev_ && *controlSetRev_ == form_->controlSetRevision()) return;
    controlSetRev_ = form_->controlSetRevision();
    const std::vector<Control*>& now = form_->controls();
    if (now.size() == ordered_.size() &&
        std::equal(now.begin(), now.end(), ordered_.begin(), [](Control* c, Rec* r) { return c == r->c; }))
        return;
    // Every control is looked at once: the list of changed ones may name
    // controls that are gone.
    walkAll_ = true;
    takeChanged();
    // Controls that went away.
    std::vector<const Control*> gone;
    for (auto& [c, r] : recs_)
        if (std::find(now.begin(), now.end(), c) == now.end()) gone.push_back(c);
    for (const Control* c : gone) {
        Rec* r = recs_[c].get();
        if (r->kind == Kind::Menu) menusDirty_ = true;
        if (r->w) {
            byObject_.remove(r->w);
            delete r->w;
        }
        recs_.erase(c);
    }
    // New ones (widgets first, all under the client area; each is moved into
    // its container when applied, since a container may come later).
    ordered_.clear();
    pictures_.clear();
    int order = 0;
    for (Control* c : now) {
        auto& slot = recs_[c];
        if (!slot) {
            slot = std::make_unique<Rec>();
            slot->c = c;
            createWidget(*slot);
            if (slot->kind == Kind::Menu) menusDirty_ = true;
            stackDirty_ = true;
        }
        slot->order = order++;
        ordered_.push_back(slot.get());
        if (slot->kind == Kind::Picture) pictures_.push_back(slot.get());
    }
}

QWidget* FormView::parentFor(Control* container) const {
    if (container)
        if (Rec* r = recOf(container); r && r->w) return r->w;
    return window_->client();
}

QPoint FormView::originOf(Control* container) const {
    if (container)
        if (auto* p = dynamic_cast<PictureBox*>(container); p && p->borderStyle() != 0) return QPoint(2, 2);
    return QPoint(0, 0);
}

void FormView::restack() {
    stackDirty_ = false;
    // Graphical controls (labels, lines, shapes) lie under the windowed ones
    // of their container, but a line set over the controls lies in front of
    // them; within each layer a higher z-order is in front.
    std::vector<Rec*> v;
    for (Rec* r : ordered_)
        if (r->w) v.push_back(r);
    auto layer = [](const Rec* r) {
        if (r->kind == Kind::Line && static_cast<const Line*>(r->c)->overControls()) return 2;
        return r->kind == Kind::Label || r->kind == Kind::Line || r->kind == Kind::Shape ? 0 : 1;
    };
    std::stable_sort(v.begin(), v.end(), [&](const Rec* a, const Rec* b) {
        if (layer(a) != layer(b)) return layer(a) < layer(b);
        if (a->z != b->z) return a->z < b->z;
        return a->order < b->order;
    });
    for (Rec* r : v) r->w->raise();
    // A disabled container's cover stays in front of what it holds.
    for (Rec* r : v)
        if (InputShield* s = InputShield::of(r->w)) s->raise();
}

// ---- the window itself ----

TitleBarBoxes FormView::titleBarBoxes() const {
    // The border style decides the kind of frame and which title-bar boxes
    // it may carry: a fixed dialog or tool window never has a minimise or
    // maximise box; without the control box there is no box at all.
    const int border = form_->borderStyle();
    TitleBarBoxes b;
    b.systemMenu = b.close = form_->controlBox() && border != 0;
    const bool boxes = b.systemMenu && (border == 1 || border == 2);
    b.minimise = boxes && form_->minButton();
    b.maximise = boxes && form_->maxButton();
    b.sizable = border == 2;
    return b;
}

void FormView::applyWindowFlags() {
    const TitleBarBoxes b = titleBarBoxes();
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (form_->borderStyle()) {
        case 0: f = Qt::Window | Qt::FramelessWindowHint; break;
        // The window manager is told what kind of window it is: a fixed
        // dialog is a dialog, a tool window a utility window; both stay out
        // of the task bar.
        case 3: f |= Qt::Dialog; break;
        case 4:
        case 5: f |= Qt::Tool; break;
        default: f |= Qt::Window; break;  // 1 fixed single, 2 sizable
    }
    if (b.minimise) f |= Qt::WindowMinimizeButtonHint;
    if (b.maximise) f |= Qt::WindowMaximizeButtonHint;
    if (b.close) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Always-on-top windows stay above the others; a modal window opens in
    // front of every window, the always-on-top ones included.
    if (keptOnTop()) f |= Qt::WindowStaysOnTopHint;
    if (flagsApplied_ && f == flags_ && b == boxes_) return;
    // New flags take a shown window down and show it again, and Qt takes
    // every open pop-up menu down as it shows a window: a shown window takes
    // them once the menus have closed, which stay open and working meanwhile.
    if (flagsApplied_ && window_->isVisible() && menuOpen()) {
        if (flagsPending_) return;
        flagsPending_ = true;
        onceNoMenuOpen(this, [this] {
            flagsPending_ = false;
            if (form_) applyWindowFlags();
        });
        return;
    }
    flags_ = f;
    boxes_ = b;
    flagsApplied_ = true;
    const bool wasShown = window_->isVisible();
    window_->setWindowFlags(f);  // hides the window
    // Qt writes its own title-bar hints as it makes the native window;
    // ours are written after them (and again when the window is shown).
    if (window_->testAttribute(Qt::WA_WState_Created)) askBoxes();
    if (wasShown) {
        window_->show();
        window_->raise();
    }
}

void FormView::askBoxes() {
    if (form_->borderStyle() != 0) askTitleBarBoxes(window_, boxes_);
}

void FormView::applyForm() {
    FormWindow* w = window_;
    applyWindowFlags();
    if (w->windowTitle() != qs(form_->caption())) w->setWindowTitle(qs(form_->caption()));
    if (form_->left() != left_ || form_->top() != top_) {
        left_ = form_->left();
        top_ = form_->top();
        w->move(px(left_), px(top_));
        if (w->isVisible()) watchPlacement();
    }
    if (form_->width() != width_ || form_->height() != height_) {
        width_ = form_->width();
        height_ = form_->height();
        const QSize size(std::max(1, px(width_)), std::max(1, px(height_)));
        if (form_->borderStyle() == 2) {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w->resize(size);
        } else {
            w->setFixedSize(size);
        }
        // A new size goes to the window manager with a position too.
        if (w->isVisible()) watchPlacement();
    }
    QPalette pal = w->client()->palette();
    pal.setColor(QPalette::Window, toQColor(form_->backColor()));
    if (pal != w->client()->palette()) w->client()->setPalette(pal);
    w->client()->setEnabled(form_->enabled());
    w->menuBar()->setEnabled(form_->enabled() && !form_->inputHeld());
    if (form_->mousePointer() != 0) w->setCursor(cursorShape(form_->mousePointer()));
    else w->unsetCursor();

    const bool shouldShow = form_->visible();
    if (shouldShow && !w->isVisible()) showWindow();
    else if (!shouldShow && w->isVisible()) w->hide();

    if (form_->windowState() != state_ && w->isVisible()) {
        state_ = form_->windowState();
        if (state_ == 1) w->showMinimized();
        else if (state_ == 2) w->showMaximized();
        else w->showNormal();
    }
}

void FormView::showWindow() {
    if (!form_) return;
    const bool wasShown = window_->isVisible();
    // Qt takes every open pop-up menu down as it shows a window: a window
    // that comes up while a menu is open (a notice, a window a timer shows)
    // comes up once the menu has closed, which stays open and working
    // meanwhile. What holds the user's input meanwhile holds it all the
    // same (the menu's items other than its stops grey under a modal
    // window).
    if (!wasShown && menuOpen()) {
        if (showPending_) return;
        showPending_ = true;
        onceNoMenuOpen(this, [this] {
            showPending_ = false;
            if (form_ && form_->visible()) showWindow();
        });
        return;
    }
    // Opened by the user over a window of the station kept on top (the
    // read-settings window), it comes in front of that one too.
    if (!wasShown && userActions > 0 && !held_ && !form_->heldByModal() && !form_->alwaysOnTop() &&
        !form_->modal() && renderer_.windowKeptOnTopShown(this))
        raisedForUser_ = true;
    sync();
    applyKeptOnTop();
    // The window manager reads the title-bar hints when the window is
    // mapped: they are on the native window before it is.
    window_->winId();
    askBoxes();
    window_->show();
    // A window whose input another window holds comes up where the window
    // manager puts a new window, and stays where it is when it is shown
    // again; it never takes the keyboard from the window that holds it.
    if (!held_) {
        if (menuOpen()) {
            // Shown again while a menu is open: it comes forward once the
            // menu has closed (taking the activation would take it down).
            activateAfterMenus();
        } else {
            window_->raise();
            // A window that a modal window or a box stands in front of
            // leaves the keyboard to it.
            if (!form_->heldByModal()) {
                window_->activateWindow();
                // A window shown at the user's request comes forward even
                // where the window manager refuses a program the activation
                // the user's last click gave another window: at once when
                // it is on the screen already, once the window manager has
                // framed it when it comes up. A window shown by a timer (an
                // alarm box refreshed) does not take it.
                if (userActions > 0) {
                    if (wasShown) activateForUser(window_);
                    else frontPending_ = true;
                }
            }
        }
    } else {
        // Behind the window that holds the input, wherever the window
        // manager puts a new window: asked now, and again once the window
        // manager has framed it (checkPlacement).
        keepBehindOwner();
        behindOwnerPending_ = true;
    }
    watchPlacement();
    // A window that comes up gives the focus to its first control in tab
    // order, unless one of its controls holds it already.
    if (!form_->activeControl() || !form_->activeControl()->canTakeFocus())
        deliver(nullptr, [this] { form_->userTab(); });
    applyFocus();
}

void FormView::applyDrawing() {
    if (!form_->hasDrawing()) {
        if (drawingRev_ != ~std::uint64_t(0)) window_->clientArea()->setImage(QImage());
        drawingRev_ = ~std::uint64_t(0);
        return;
    }
    const Canvas& canvas = form_->canvas();
    if (canvas.revision() == drawingRev_) return;
    const bool first = drawingRev_ == ~std::uint64_t(0);
    drawingRev_ = canvas.revision();
    const QRect changed = canvas.takeChangedArea();
    window_->clientArea()->setImage(canvas.image(), first ? std::nullopt : std::optional<QRect>(changed));
}

void FormView::applyFocus(Qt::FocusReason reason) {
    if (held_) return;  // the cover keeps the keys
    Control* c = form_->activeControl();
    if (form_->focusSerial() == focusSerial_ && c == focused_) return;
    Rec* r = recOf(c);
    if (!c || !r || !r->w || !r->w->isVisibleTo(window_)) {
        // Applied once its widget can take it.
        if (!c) focusSerial_ = form_->focusSerial();
        return;
    }
    const bool byCode = form_->focusSerial() != focusSerial_;
    focusSerial_ = form_->focusSerial();
    focused_ = c;
    const bool was = applying_;
    applying_ = true;
    r->w->setFocus(reason);
    // Focus given by the window's own code (SetFocus) makes its window the
    // active one, as on the classic desktop: after a message box, the
    // window manager may have given the activation to another window.
    if (byCode && window_->isVisible() && !window_->isActiveWindow() && !form_->heldByModal()) {
        if (menuOpen()) activateAfterMenus();  // the open menu stays open
        else window_->activateWindow();
    }
    applying_ = was;
}

// Qt places a window by its frame once it knows the frame's size; a window
// mapped before the window manager has told it (a window shown at once
// after another, on a busy desktop) can land with its inner area where the
// frame should be, and a later change of its size can take it there again:
// at the top of the screen its title bar then lies above the screen. So for
// a second after the program placed, showed or resized a window, where the
// window manager really put its frame is checked, and put right where it is
// wrong. Meanwhile the window manager's moves are not the user's.
void FormView::watchPlacement() {
    if (form_->borderStyle() == 0) {  // no frame: Qt places it exactly
        behindOwnerPending_ = false;
        frontPending_ = false;
        return;
    }
    if (!placement_) {
        placement_ = new QTimer(window_);
        placement_->setInterval(40);
        QObject::connect(placement_, &QTimer::timeout, window_, [this] { checkPlacement(); });
    }
    placementChecks_ = 0;
    placementMoves_ = 0;
    placement_->start();
}

void FormView::checkPlacement() {
    constexpr int MaxChecks = 25;  // a second
    constexpr int MaxMoves = 3;
    if (!form_ || !window_->isVisible()) {
        placement_->stop();
        return;
    }
    const QPoint wanted(px(left_), px(top_));
    const std::optional<QPoint> frame = frameTopLeftOnScreen(window_);
    if (frame && behindOwnerPending_) {
        behindOwnerPending_ = false;
        if (held_) keepBehindOwner();
    }
    if (frame && frontPending_) {
        frontPending_ = false;
        if (!held_ && !form_->heldByModal() && !menuOpen() && !window_->isActiveWindow()) {
            window_->raise();
            activateForUser(window_);
        }
    }
    // The room a real frame takes, for the windows that keep themselves
    // inside the screen, frame included.
    if (const std::optional<QMargins> m = frameMargins(window_))
        Screen::setFrame(static_cast<int>(twips(m->left() + m->right())),
                         static_cast<int>(twips(m->top() + m->bottom())));
    if (frame && *frame != wanted && placementMoves_ < MaxMoves && moveFrameTo(window_, wanted)) ++placementMoves_;
    if (++placementChecks_ < MaxChecks) return;
    placement_->stop();
    // Where the window manager keeps it, when that is not where it was put.
    if (frame && *frame != wanted) userMoved(*frame);
}

void FormView::userMoved(QPoint p) {
    if (!form_) return;
    if (placement_ && placement_->isActive()) return;  // the window manager placing it
    if (p.x() == px(form_->left()) && p.y() == px(form_->top())) return;
    left_ = static_cast<int>(twips(p.x()));
    top_ = static_cast<int>(twips(p.y()));
    deliver(nullptr, [this] { form_->userMove(left_, top_); });
}

void FormView::userResized(QSize s) {
    if (!form_ || form_->borderStyle() != 2) return;
    if (s.width() == px(form_->width()) && s.height() == px(form_->height())) return;
    width_ = static_cast<int>(twips(s.width()));
    height_ = static_cast<int>(twips(s.height()));
    deliver(nullptr, [this] { form_->move(form_->left(), form_->top(), width_, height_); });
}

bool FormView::windowKey(int key) {
    if (!form_) return false;
    bool used = false;
    deliver(nullptr, [this, key, &used] { used = form_->userKey(key == Qt::Key_Escape ? KeyEscape : KeyEnter); });
    return used;
}

bool FormView::windowTab(bool backwards) {
    if (!form_ || applying_) return false;
    // The focus stays where the hold put it, or where a modal window or a
    // box in front left it.
    if (held_ || !form_->takesUserAction()) return true;
    Control* before = form_->activeControl();
    deliver(nullptr, [this, backwards] { form_->userTab(backwards); });
    if (!form_ || form_->activeControl() == before) return false;
    // Given as Tab gives it, so that the control shows that it holds the
    // keyboard (a button's focus frame): Space then presses it.
    applyFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool FormView::focusIn(Rec* r, QEvent* e) {
    if (applying_ || r->kind == Kind::Menu) return false;
    // The focus Qt gives back to a window that becomes active again is the
    // one the window already holds; any other focus change is the user's
    // (a click, a key).
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) {
        if (form_->activeControl() && form_->activeControl() != r->c) {
            focused_ = nullptr;  // put it back on the next sync
            renderer_.requestSync();
        }
        return false;
    }
    Control* c = r->c;
    deliver(nullptr, [this, c] { form_->userFocus(c); });
    if (form_ && !form_->takesUserAction(c)) {
        // Refused (a window held): the focus goes back where the window
        // keeps it, on the next sync.
        focused_ = nullptr;
        renderer_.requestSync();
        return false;
    }
    focused_ = c;
    focusSerial_ = form_ ? form_->focusSerial() : 0;
    return false;
}

// ---- mouse and keys ----

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (!form_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (watched == window_->client()) return formMouse(event);
            if (Rec* r = recOf(watched)) return mouse(r, event);
            return false;
        case QEvent::KeyPress:
            if (Rec* r = recOf(watched)) {
                // A control in a disabled container takes no keys (Tab
                // still moves the focus on).
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (held_) return true;
                if (!r->c->enabledOnWindow() && key != Qt::Key_Tab && key != Qt::Key_Backtab) return true;
                return keyPress(r, event);
            }
            return false;
        case QEvent::FocusIn:
            if (Rec* r = recOf(watched); r && watched == r->w) return focusIn(r, event);
            return false;
        default: return false;
    }
}

bool FormView::formMouse(QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (!form_->enabled() || !form_->takesUserAction()) return true;
    const MouseEvent m = mouseEvent(*me, QPointF(0, 0), e->type() == QEvent::MouseMove);
    auto run = [this](const std::function<void(const MouseEvent&)>& h, const MouseEvent& ev) {
        if (!h) return;
        deliver(nullptr, [&] {
            EventLoop::HandlerScope scope(EventLoop::current());
            h(ev);
        });
    };
    switch (e->type()) {
        case QEvent::MouseButtonPress: run(form_->onMouseDown, m); break;
        case QEvent::MouseMove: run(form_->onMouseMove, m); break;
        case QEvent::MouseButtonRelease:
            run(form_->onMouseUp, m);
            if (form_ && form_->onClick && window_->client()->rect().contains(me->position().toPoint()))
                deliver(nullptr, [this] {
                    EventLoop::HandlerScope scope(EventLoop::current());
                    form_->onClick();
                });
            break;
        default: break;
    }
    return true;
}

bool FormView::mouse(Rec* r, QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    Control* c = r->c;
    if (r->kind == Kind::List) {
        // Whether a click lands on the item already selected (Click again)
        // or selects another one (Click through the selection change).
        if (e->type() == QEvent::MouseButtonPress) r->rowAtPress = static_cast<ListBox*>(c)->listIndex();
        return false;
    }
    // Labels, pictures and frames raise the whole sequence themselves; the
    // buttons' click comes from Qt's own handling.
    const bool passive = r->kind == Kind::Label || r->kind == Kind::Picture || r->kind == Kind::Frame;
    if (!passive && r->kind != Kind::Button && r->kind != Kind::Check && r->kind != Kind::Option) return false;
    const QPointF origin = r->kind == Kind::Picture ? QPointF(originOf(c)) : QPointF(0, 0);
    const MouseEvent m = mouseEvent(*me, origin, e->type() == QEvent::MouseMove);
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            r->pressed = true;
            r->doubleClicked = false;
            deliver(c, [c, m] { c->userMouseDown(m); });
            break;
        case QEvent::MouseButtonDblClick:
            if (!passive) {
                // A second press on a button is a press like the first.
                deliver(c, [c, m] { c->userMouseDown(m); });
                return false;
            }
            r->pressed = true;
            r->doubleClicked = true;
            deliver(c, [c] { c->userDblClick(); });
            break;
        case QEvent::MouseMove: deliver(c, [c, m] { c->userMouseMove(m); }); break;
        case QEvent::MouseButtonRelease: {
            deliver(c, [c, m] { c->userMouseUp(m); });
            // The record may be gone if the handler unloaded the window.
            Rec* again = form_ ? recOf(c) : nullptr;
            if (passive && again && again->pressed && !again->doubleClicked && again->w &&
                again->w->rect().contains(me->position().toPoint()))
                deliver(c, [c] { c->userClick(); });
            if (again) again->pressed = false;
            break;
        }
        default: break;
    }
    return passive;
}

}  // namespace le::gui
