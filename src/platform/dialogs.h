#pragma once
// Message boxes. Every box goes through this one service:
// the renderer shows it for real, tests script the answers and read every
// box that was shown.
//
// A box with an OK button only (BoxOkOnly) tells: it stands in front of
// every window and takes the user's input until OK is pressed, but the
// handler that raised it does not wait for it. A start or a stop that waits
// in its pump (a parameter read) goes on while it stands, whatever raised
// it: a timer, a receive event or the user's own action. A box that asks
// (OK and Cancel, Yes and No...) waits for its answer, as does a box the
// program must have seen read before it goes on (MsgBoxAndWait: the last
// words of the exit).
//
// A box stands in front of every window while it is up (ModalStack): a box
// that waits while its host runs, a box that tells from its show until the
// renderer says it was closed. Meanwhile every window refuses the user's
// actions, except on the controls marked as reachable under a modal.
// Without a renderer a box that tells is answered at once and never stands,
// unless a test asks boxes to stand (setTellingBoxesStand).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace le {

// Buttons and icons as the station's code combines them.
enum MsgBoxFlags {
    BoxOkOnly = 0, BoxOkCancel = 1, BoxAbortRetryIgnore = 2, BoxYesNoCancel = 3, BoxYesNo = 4, BoxRetryCancel = 5,
    BoxCritical = 16, BoxQuestion = 32, BoxExclamation = 48, BoxInformation = 64,
    BoxDefaultButton2 = 256, BoxSystemModal = 4096,
};
enum MsgBoxResult { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7 };

struct ShownBox {
    std::string text;
    std::string title;
    int flags = 0;
    int answer = 0;
    // Which box it is while it stands (0: it never stood).
    std::uint64_t serial = 0;
};

class Dialogs {
public:
    static Dialogs& instance();

    int msgBox(const std::string& text, int flags = BoxOkOnly, const std::string& title = "");
    // The same, waiting for OK also on a box that only tells.
    int msgBoxAndWait(const std::string& text, int flags = BoxOkOnly, const std::string& title = "");

    // Renderer: shows a box that waits and returns the answer.
    std::function<int(ShownBox&)> host;
    // Renderer: shows a box that tells and returns at once; the box stands
    // until the renderer calls boxClosed with its serial.
    std::function<void(const ShownBox&)> noticeHost;
    void boxClosed(std::uint64_t serial);
    // Renderer: takes down the box that tells with this serial (the station
    // withdrew what it said); boxClosed follows as for an OK.
    std::function<void(std::uint64_t)> noticeCloser;

    // The station takes down a box that tells, still standing, whose words a
    // later account contradicts. Nothing when it was closed already.
    void closeBox(std::uint64_t serial);
    // Whether the box that tells with this serial still stands.
    bool standing(std::uint64_t serial) const;
    // The serial of the last box shown (0 when it never stood).
    std::uint64_t lastSerial() const { return shown_.empty() ? 0 : shown_.back().serial; }

    // Tests: a box that tells, shown without a renderer, stands until the
    // test closes it (boxClosed with the serial that shown() gives it).
    void setTellingBoxesStand(bool stand) { tellingBoxesStand_ = stand; }

    // Tests: answers taken in order; without one a box gets its first button.
    void scriptAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<ShownBox>& shown() const { return shown_; }
    void reset();

private:
    int show(const std::string& text, int flags, const std::string& title, bool wait);

    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    std::vector<std::uint64_t> standing_;  // the boxes that tell still up
    std::uint64_t lastSerial_ = 0;
    bool tellingBoxesStand_ = false;
};

inline int MsgBox(const std::string& text, int flags = BoxOkOnly, const std::string& title = "") {
    return Dialogs::instance().msgBox(text, flags, title);
}

inline int MsgBoxAndWait(const std::string& text, int flags = BoxOkOnly, const std::string& title = "") {
    return Dialogs::instance().msgBoxAndWait(text, flags, title);
}

}  // namespace le
