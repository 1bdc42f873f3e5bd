#include "platform/dialogs.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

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
    for (const auto& [serial, then] : asking_) ModalStack::dropBox(serial);
    asking_.clear();
    tellingBoxesStand_ = false;
    askingBoxesStand_ = false;
    noticeHost = nullptr;
    askHost = nullptr;
    noticeCloser = nullptr;
}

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

int closedAnswer(int flags) {
    // Yes and No, or Abort, Retry and Ignore, closed: neither of its buttons.
    return (flags & 7) == BoxOkOnly ? AnswerOk : AnswerCancel;
}

ShownBox* Dialogs::record(std::uint64_t serial) {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->serial == serial) return &*it;
    return nullptr;
}

const ShownBox* Dialogs::box(std::uint64_t serial) const {
    if (serial == 0) return nullptr;
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->serial == serial) return &*it;
    return nullptr;
}

void Dialogs::closeBox(std::uint64_t serial) {
    if (serial == 0 || !standing(serial)) return;
    if (noticeCloser) noticeCloser(serial);
    if (asking_.count(serial) != 0) {
        const ShownBox* shown = box(serial);
        answer(serial, closedAnswer(shown ? shown->flags : BoxOkCancel));
        return;
    }
    boxClosed(serial);
}

void Dialogs::forget(std::uint64_t serial) {
    asking_.erase(serial);
    boxClosed(serial);
    ModalStack::dropBox(serial);
}

bool Dialogs::standing(std::uint64_t serial) const {
    return std::find(standing_.begin(), standing_.end(), serial) != standing_.end() || asking_.count(serial) != 0;
}

std::vector<std::uint64_t> Dialogs::askingBoxes() const {
    std::vector<std::uint64_t> out;
    for (const auto& [serial, then] : asking_) out.push_back(serial);
    return out;
}

void Dialogs::boxClosed(std::uint64_t serial) {
    const auto it = std::find(standing_.begin(), standing_.end(), serial);
    if (it == standing_.end()) return;
    standing_.erase(it);
    ModalStack::dropBox(serial);
}

int Dialogs::msgBox(const std::string& text, int flags, const std::string& title) {
    // A box that asks holds its caller no more: what follows its answer is
    // a continuation.
    if ((flags & 7) != BoxOkOnly) throw std::logic_error("a box that asks goes through Ask: \"" + text + "\"");
    ShownBox shownBox;
    shownBox.text = text;
    shownBox.title = title;
    shownBox.flags = flags;
    shownBox.answer = AnswerOk;
    if (!answers_.empty()) {
        shownBox.answer = answers_.front();
        answers_.pop_front();
    } else if (noticeHost || tellingBoxesStand_) {
        // It stands until it is closed; the code that raised it goes on.
        shownBox.serial = ++lastSerial_;
        standing_.push_back(shownBox.serial);
        ModalStack::raiseBox(shownBox.serial);
        if (noticeHost) noticeHost(shownBox);
    }
    shown_.push_back(shownBox);
    return shownBox.answer;
}

std::uint64_t Dialogs::ask(const std::string& text, int flags, const std::string& title,
                           std::function<void(int)> then) {
    ShownBox shownBox;
    shownBox.text = text;
    shownBox.title = title;
    shownBox.flags = flags;
    shownBox.asks = true;
    // It stands from now until its answer comes, whoever gives it.
    shownBox.serial = ++lastSerial_;
    const std::uint64_t serial = shownBox.serial;
    asking_[serial] = std::move(then);
    ModalStack::raiseBox(serial);
    shown_.push_back(shownBox);
    // A scripted answer, or else the first button, comes as a user's click
    // would: from the event loop, never inside this call.
    auto answerLater = [serial](int a) {
        EventLoop::current().post([serial, a] { Dialogs::instance().answer(serial, a); });
    };
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        answerLater(a);
    } else if (askHost) {
        askHost(shownBox);
    } else if (!askingBoxesStand_) {
        answerLater(firstButton(flags));
    }
    return serial;
}

void Dialogs::answer(std::uint64_t serial, int a) {
    const auto it = asking_.find(serial);
    if (it == asking_.end()) return;
    const std::function<void(int)> then = std::move(it->second);
    asking_.erase(it);
    ModalStack::dropBox(serial);
    if (ShownBox* b = record(serial)) b->answer = a;
    if (!then) return;
    // Run as a user's action on the box: an error that escapes it ends it
    // and is reported, naming the box, wherever the answer came from (the
    // renderer's click, inside a pump or not, or the event loop).
    EventLoop& loop = EventLoop::current();
    {
        EventLoop::HandlerScope scope(loop);
        try {
            then(a);
        } catch (const std::exception& ex) {
            loop.reportHandlerError({"MsgBox", "Answer", ex.what()});
        }
    }
    loop.noteActivity();
    if (loop.depth() == 0) loop.collectRetired();
}

}  // namespace le
