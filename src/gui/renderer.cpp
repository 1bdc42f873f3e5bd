#include "gui/renderer.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "gui/dialog_host.h"
#include "gui/form_view.h"
#include "gui/qt_convert.h"
#include "gui/window_frame.h"
#include "platform/event_loop.h"
#include "platform/modal_stack.h"
#include "platform/screen_changes.h"
#include "platform/screen.h"

namespace le::gui {

Renderer::Renderer() {
    // Windows that centre themselves do so on the real screen.
    previousScreen_ = {Screen::width(), Screen::height()};
    previousFrame_ = {Screen::frameWidth(), Screen::frameHeight()};
    if (QScreen* screen = QGuiApplication::primaryScreen())
        Screen::setSize(static_cast<int>(twips(screen->geometry().width())),
                        static_cast<int>(twips(screen->geometry().height())));
    syncTimer_.setSingleShot(true);
    syncTimer_.setInterval(0);
    // Precise, so that a sync left for the next beat wakes with the beat's
    // timers instead of a few milliseconds apart.
    syncTimer_.setTimerType(Qt::PreciseTimer);
    connect(&syncTimer_, &QTimer::timeout, this, [this] { syncNow(); });

    Form::Hooks& hooks = Form::hooks();
    previousHooks_ = hooks;
    hooks.shown = [this](Form& f) {
        formShown(f);
        if (previousHooks_.shown) previousHooks_.shown(f);
    };
    hooks.hidden = [this](Form& f) {
        formHidden(f);
        if (previousHooks_.hidden) previousHooks_.hidden(f);
    };
    hooks.unloaded = [this](Form& f) {
        formUnloaded(f);
        if (previousHooks_.unloaded) previousHooks_.unloaded(f);
    };
    previousChangeHook_ = Control::changeHook();
    Control::changeHook() = [this](Control& c) {
        if (c.form())
            if (FormView* v = viewOf(*c.form())) v->controlChanged(c);
        requestSyncOnBeat();
        if (previousChangeHook_) previousChangeHook_(c);
    };
    previousPopupHook_ = Form::popupHook();
    Form::popupHook() = [this](Form& f, MenuItem& m) { popup(f, m); };
    previousAskHost_ = Dialogs::instance().askHost;
    Dialogs::instance().askHost = [this](const ShownBox& box) {
        showAsk(box, [this] { return inputHolderOnScreen(); });
    };
    previousNoticeHost_ = Dialogs::instance().noticeHost;
    Dialogs::instance().noticeHost = [this](const ShownBox& box) {
        showNotice(box, [this] { return inputHolderOnScreen(); });
    };
    previousNoticeCloser_ = Dialogs::instance().noticeCloser;
    Dialogs::instance().noticeCloser = [](std::uint64_t serial) {
        if (QWidget* box = standingBox(serial)) box->close();
    };
}

Renderer::~Renderer() {
    takeDownBoxes();
    Form::hooks() = previousHooks_;
    Control::changeHook() = previousChangeHook_;
    Form::popupHook() = previousPopupHook_;
    Dialogs::instance().askHost = previousAskHost_;
    Dialogs::instance().noticeHost = previousNoticeHost_;
    Dialogs::instance().noticeCloser = previousNoticeCloser_;
    Screen::setSize(previousScreen_.first, previousScreen_.second);
    Screen::setFrame(previousFrame_.first, previousFrame_.second);
    for (auto& [f, v] : views_) delete v;
}

void Renderer::requestSync() {
    if (!syncTimer_.isActive() || syncTimer_.remainingTime() > 0) syncTimer_.start(0);
}

bool Renderer::noteChange() {
    if (screenChanges() == synced_) return false;
    if (dueBeat_ < 0 && EventLoop::hasCurrent() && !EventLoop::current().simulated()) {
        // Two beats on from the beat that began before the change: what a
        // beat's frames change is drawn with what the next beat's bring, at
        // most two beats later (one pass of Qt's painting for both instead
        // of one each).
        const long long now = EventLoop::current().nowMs();
        dueBeat_ = now / EventLoop::kBeatMs * EventLoop::kBeatMs + 2 * EventLoop::kBeatMs;
    }
    return true;
}

void Renderer::requestSyncOnBeat() {
    // A change on a hidden window does not count (its window is brought in
    // step when it is shown again): nothing to sync for it.
    if (!noteChange() || syncTimer_.isActive()) return;
    // The timer is set just after the due beat's slack: when the beat's
    // timers wake the station, the screen is brought in step after them
    // (requestSyncIfChanged) and this timer is stopped before it runs.
    int delay = 0;
    if (dueBeat_ >= 0) {
        const long long now = EventLoop::current().nowMs();
        delay = static_cast<int>(std::max(0LL, dueBeat_ + EventLoop::kBeatSlackMs + 1 - now));
    }
    syncTimer_.start(delay);
}

void Renderer::requestSyncIfChanged() {
    if (!noteChange()) return;
    // The screen is brought in step at once when the timers of a beat changed
    // it (a cell that blinks on the beat), or a timer that keeps its own time
    // off the beats (the start-up); in the wake of a beat also when the
    // changes have waited their beats: a separate wake for it would cost as
    // much as the beat itself.
    if (EventLoop::hasCurrent()) {
        const EventLoop& loop = EventLoop::current();
        const long long beat =
            (loop.nowMs() + EventLoop::kBeatMs / 2) / EventLoop::kBeatMs * EventLoop::kBeatMs;  // the nearest
        if (loop.lastBeatChange() > synced_ || (loop.inBeatWake() && beat >= dueBeat_)) {
            syncNow();
            return;
        }
    }
    requestSyncOnBeat();
}

void Renderer::syncNow() {
    syncTimer_.stop();
    // What changes while the views sync (a handler run by a waiting pump) is
    // left for the next sync.
    const std::uint64_t at = screenChanges();
    // A view may go while another syncs: walk a copy and look each one up
    // again.
    std::vector<const Form*> forms;
    for (auto& [f, v] : views_) forms.push_back(f);
    for (const Form* f : forms) {
        auto it = views_.find(f);
        if (it == views_.end()) continue;
        FormView* v = it->second;
        // Shown again, a window is brought in step first (showWindow).
        if (v->window() && !v->window()->isVisible()) continue;
        v->sync();
    }
    synced_ = at;
    dueBeat_ = -1;
    if (EventLoop::hasCurrent() && EventLoop::current().depth() == 0) EventLoop::current().collectRetired();
}

FormView* Renderer::viewOf(const Form& f) const {
    auto it = views_.find(&f);
    return it == views_.end() ? nullptr : it->second;
}

QWidget* Renderer::windowOf(const Form& f) const {
    FormView* v = viewOf(f);
    return v ? v->window() : nullptr;
}

FormView* Renderer::ensureView(Form& f) {
    if (beforeFirstWindow) {
        const std::function<void()> first = std::move(beforeFirstWindow);
        beforeFirstWindow = nullptr;
        first();
    }
    FormView*& v = views_[&f];
    if (!v) v = new FormView(f, *this);
    return v;
}

void Renderer::formShown(Form& f) { ensureView(f)->showWindow(); }

void Renderer::formHidden(Form& f) {
    // At once, even from a handler of the window's own controls; the rest
    // of its state follows at the next sync.
    if (FormView* v = viewOf(f); v && v->window()) v->window()->hide();
    requestSync();
}

void Renderer::formUnloaded(Form& f) {
    auto it = views_.find(&f);
    if (it != views_.end()) {
        FormView* v = it->second;
        views_.erase(it);
        // Its slots may be on the stack (the window's own button unloaded it,
        // or a handler of it waits in a pump).
        v->retire();
    }
    if (onFormUnloaded) onFormUnloaded(f);
}

QWidget* Renderer::inputHolderOnScreen() const {
    const ModalStack::Entry front = ModalStack::front();
    QWidget* holder = nullptr;
    if (front.box) holder = standingBox(front.box);
    else if (const Form* owner = Form::inputOwner()) holder = windowOf(*owner);
    else if (front.window) holder = windowOf(*front.window);
    return holder && holder->isVisible() ? holder : nullptr;
}

void Renderer::giveActivationBack(QWidget* from) {
    QPointer<QWidget> window = from;
    // After the window manager has done what it does with the activation,
    // and after the click that took it (a button that loses the keyboard
    // between its press and its release takes no click) and the pop-up menu
    // it opened (which closes when its window loses the activation).
    auto busy = [] { return QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget(); };
    constexpr int BusyRetryMs = 20;
    QTimer::singleShot(busy() ? BusyRetryMs : 0, this, [this, window, busy] {
        if (!window || !window->isActiveWindow()) return;
        if (busy()) {
            giveActivationBack(window);
            return;
        }
        QWidget* holder = inputHolderOnScreen();
        if (!holder || holder == window) return;
        holder->raise();
        holder->activateWindow();
        activateForUser(holder);
    });
}

void Renderer::windowActivated(const FormView& active) {
    if (active.form() && active.form()->modal()) return;
    for (auto& [f, v] : views_)
        if (v && v != &active && v->raisedForUser()) v->dropRaisedForUser();
}

bool Renderer::windowKeptOnTopShown(const FormView* except) const {
    // A view being made is listed, not set yet.
    for (const auto& [f, v] : views_)
        if (v && v != except && v->form() && v->window() && v->window()->isVisible() && v->keptOnTop()) return true;
    return false;
}

void Renderer::popup(Form& f, MenuItem& m) {
    if (FormView* v = viewOf(f)) v->popup(m);
    if (previousPopupHook_) previousPopupHook_(f, m);
}

}  // namespace le::gui
