#include "platform/dialogs.h"

#include "platform/event_loop.h"

namespace le {

Dialogs& Dialogs::instance() {
    static Dialogs d;
    return d;
}

void Dialogs::reset() {
    answers_.clear();
    shown_.clear();
    host = nullptr;
    noticeHost = nullptr;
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
        if (noticeHost) noticeHost(box);
    } else if (host) {
        EventLoop::HandlerScope scope(EventLoop::current());
        box.answer = host(box);
    } else {
        box.answer = firstButton(flags);
    }
    shown_.push_back(box);
    return box.answer;
}

}  // namespace le
