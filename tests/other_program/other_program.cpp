// Another program on the desktop tests' X server, beside the station: one
// window with a text box, placed where its arguments say (x y width height).
// It prints "window <id>" once its window is shown, then "text <what the box
// holds>" at every change of the box, so that a test sees what was typed
// into it; it ends when its standard input closes.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Other program"));
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(box);
    if (argc == 5) window.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    QObject::connect(box, &QLineEdit::textChanged, [](const QString& t) {
        std::printf("text %s\n", t.toUtf8().constData());
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) app.quit();
    });
    window.show();
    box->setFocus();
    QTimer::singleShot(0, [&] {
        std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
    });
    return app.exec();
}
