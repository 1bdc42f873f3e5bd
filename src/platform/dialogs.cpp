#include "platform/dialogs.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/modal_stack.h"

namespace le {

Dialogs& Dialogs::instance() {
    static Dialogs d;
    return d;
}

void Dialogs::reset() {
    answers_.clear();
    shown_.clear();
    for (std::uint64_t serial : standing_) ModalStack::dropBox(serial);
    standing_.clear();
    tellingBoxesStand_ = false;
    host = nullptr;
    noticeHost = nullptr;
    noticeCloser = nullptr;
}

void Dialogs::closeBox(std::uint64_t serial) {
    if (serial == 0 || !standing(serial)) return;
    if (noticeCloser) noticeCloser(serial);
    boxClosed(serial);
}

bool Dialogs::standing(std::uint64_t serial) const {
    return std::find(standing_.begin(), standing_.end(), serial) != standing_.end();
}

void Dialogs::boxClosed(std::uint64_t serial) {
    const auto it = std::find(standing_.begin(), standing_.end(), serial);
    if (it == standing_.end()) return;
    standing_.erase(it);
    ModalStack::dropBox(serial);
}

namespace {
int firstButton(int flags) {
    switch (flags & 7) {
        case BoxOkCancel: return AnswerOk;
        case BoxAbortRetryIgnore: return AnswerAbort;
        case BoxYesNoCancel:
        case BoxYesNo: return AnswerYes;
        case BoxRetryCancel: return AnswerRetry;
        default: return AnswerOk;
    }
}
}  // namespace

int Dialogs::msgBox(const std::string& text, int flags, const std::string& title) {
    return show(text, flags, title, false);
}

int Dialogs::msgBoxAndWait(const std::string& text, int flags, const std::string& title) {
    return show(text, flags, title, true);
}

int Dialogs::show(const std::string& text, int flags, const std::string& title, bool wait) {
    ShownBox box;
    box.text = text;
    box.title = title;
    box.flags = flags;
    const bool tells = (flags & 7) == BoxOkOnly && !wait;
    if (!answers_.empty()) {
        box.answer = answers_.front();
        answers_.pop_front();
    } else if (tells) {
        box.answer = AnswerOk;
        if (noticeHost || tellingBoxesStand_) {
            // It stands until it is closed; the code that raised it goes on.
            box.serial = ++lastSerial_;
            standing_.push_back(box.serial);
            ModalStack::raiseBox(box.serial);
            if (noticeHost) noticeHost(box);
        }
    } else if (host) {
        EventLoop::HandlerScope scope(EventLoop::current());
        // It stands while its host waits for the answer.
        box.serial = ++lastSerial_;
        ModalStack::raiseBox(box.serial);
        struct Stands {
            std::uint64_t serial;
            ~Stands() { ModalStack::dropBox(serial); }
        } stands{box.serial};
        box.answer = host(box);
    } else {
        box.answer = firstButton(flags);
    }
    shown_.push_back(box);
    return box.answer;
}

}  // namespace le
