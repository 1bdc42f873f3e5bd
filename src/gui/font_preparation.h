#pragma once
// The fonts made ready while the program starts. Most of what the first
// text laid out costs is the system's font configuration (the files of
// /etc/fonts, read and parsed) and Qt's font database filled from it: a few
// tens of milliseconds, all before the main window can be drawn. Here it is
// done on a thread of its own, alongside the making of Qt's application
// (which waits on the X server and loads its platform plugin) and of the
// first window: the font configuration is read as soon as the program
// starts, Qt's font database filled as soon as the application exists.
// Qt's font database takes a lock of its own, so a window that lays out a
// text meanwhile waits for it or fills it itself; either way it is filled
// once. The font configuration has no such lock (a second reader would read
// it all again): the first window waits for it instead.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace le::gui {

class FontPreparation {
public:
    FontPreparation();  // before the QApplication is made
    ~FontPreparation();
    FontPreparation(const FontPreparation&) = delete;
    FontPreparation& operator=(const FontPreparation&) = delete;

    // The QApplication exists: Qt's font database may be filled.
    void applicationMade();
    // Waits until the font configuration is read.
    void awaitConfiguration();
    // Waits for the thread's end; to call before the QApplication goes.
    void finish();

private:
    enum class Stage { Waiting, Made, Abandoned };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    Stage stage_ = Stage::Waiting;
    bool configurationRead_ = false;
    std::thread thread_;
};

}  // namespace le::gui
