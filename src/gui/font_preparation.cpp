#include "gui/font_preparation.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace le::gui {

FontPreparation::FontPreparation() : thread_([this] { run(); }) {}

FontPreparation::~FontPreparation() { finish(); }

void FontPreparation::applicationMade() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stage_ == Stage::Waiting) stage_ = Stage::Made;
    }
    changed_.notify_all();
}

void FontPreparation::awaitConfiguration() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return configurationRead_; });
}

void FontPreparation::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stage_ == Stage::Waiting) stage_ = Stage::Abandoned;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FontPreparation::run() {
    // The configuration Qt's font database asks for when it is first filled:
    // once read, fontconfig keeps it for the whole process (read twice at
    // the same moment, one copy is kept and the other dropped).
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    configurationRead_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return stage_ != Stage::Waiting; });
    if (stage_ != Stage::Made) return;
    lock.unlock();
    QFontDatabase::families();
}

}  // namespace le::gui
