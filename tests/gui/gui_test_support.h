#pragma once
// What the renderer tests share: one QApplication for the whole program (on
// the offscreen platform unless the environment names another), a simulated
// event loop made current, and the renderer installed.
#include <gtest/gtest.h>

#include <QScreen>

#include <memory>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QWidget>

#include "gui/form_view.h"
#include "gui/renderer.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form.h"

namespace le::gui {

inline QApplication& testApplication() {
    // A program that made its own (the desktop tests, on their X server)
    // keeps it.
    if (auto* own = qobject_cast<QApplication*>(QCoreApplication::instance())) return *own;
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        return a;
    }();
    return *app;
}

// Runs Qt's pending events (the renderer's zero-delay sync among them).
inline void processQt() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The message box on the screen, if any (the newest when there are more).
inline QMessageBox* shownBox() {
    QMessageBox* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) shown = b;
    return shown;
}

struct RendererFixture : ::testing::Test {
    RendererFixture() {
        testApplication();
        Form::hooks() = {};
        Control::changeHook() = nullptr;
        Form::popupHook() = nullptr;
        Dialogs::instance().reset();
        EventLoop::setCurrent(&loop);
        loop.onHandlerError = [this](const HandlerError& e) { handlerErrors.push_back(e.text()); };
        renderer = std::make_unique<Renderer>();
    }
    ~RendererFixture() override {
        renderer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventLoop::setCurrent(nullptr);
    }

    QWidget* window(const Form& f) const { return renderer->windowOf(f); }
    template <class W = QWidget>
    W* widget(const Form& f, const Control& c) const {
        FormView* v = renderer->viewOf(f);
        return v ? qobject_cast<W*>(v->widgetOf(c)) : nullptr;
    }
    // The client area of a window as an image, as the user sees it.
    QImage grabClient(const Form& f) const {
        auto* w = static_cast<FormWindow*>(window(f));
        return w->client()->grab().toImage();
    }
    // What the screen holds of a widget: the window's backing store, with
    // only what was repainted since it was last drawn (a grab would draw it
    // all afresh).
    QImage onScreen(const Form& f, const QWidget& w) const {
        QWidget* top = window(f);
        const QPixmap shot = top->screen()->grabWindow(top->winId());
        return shot.toImage().copy(QRect(w.mapTo(top, QPoint(0, 0)), w.size()));
    }

    EventLoop loop{EventLoop::Mode::Simulated};
    std::vector<std::string> handlerErrors;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace le::gui
