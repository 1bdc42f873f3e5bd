#pragma once
// Message boxes. Every box goes through this one service:
// the renderer shows it for real, tests script the answers and read every
// box that was shown.
//
// No box holds the code that raised it: the call returns at once, so that
// no start, stop, read or scheduler tick waiting in its pump below waits on
// a person.
// - A box that only tells (MsgBox, OK alone) stands in front of every window
//   and takes the user's input until OK is pressed; nothing waits for it.
// - A box that asks (Ask: OK and Cancel, Yes and No..., or OK alone where
//   what follows must come after the user has read it) stands the same way,
//   and what follows the answer is its continuation: it runs when the user
//   answers, from the event loop, as a click does. A continuation looks
//   again at what may have changed while the box stood.
//
// A box stands in front of every window while it is up (ModalStack), from
// its show until it is answered or closed: meanwhile every window refuses
// the user's actions, except on the controls marked as reachable under a
// modal (the stops).
// Without a renderer a box that tells is answered at once and never stands,
// unless a test asks boxes to stand (setTellingBoxesStand); a box that asks
// takes its scripted answer, or else its first button, through the event
// loop, unless a test asks it to stand (setAskingBoxesStand) and answers it
// later (answer).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace le {

// Buttons and icons as the station's code combines them.
enum MsgBoxFlags {
    BoxOkOnly = 0, BoxOkCancel = 1, BoxAbortRetryIgnore = 2, BoxYesNoCancel = 3, BoxYesNo = 4, BoxRetryCancel = 5,
    BoxCritical = 16, BoxQuestion = 32, BoxExclamation = 48, BoxInformation = 64,
    BoxDefaultButton2 = 256, BoxSystemModal = 4096,
};
enum MsgBoxResult { AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5, AnswerYes = 6, AnswerNo = 7 };

// The answer of a box closed without a button (its window's close, the
// station taking it down): Cancel where it has one, else its only button.
int closedAnswer(int flags);
// The answer of its first button.
int firstButton(int flags);

struct ShownBox {
    std::string text;
    std::string title;
    int flags = 0;
    // The answer; 0 while a box that asks waits for it.
    int answer = 0;
    // Which box it is while it stands (0: it never stood).
    std::uint64_t serial = 0;
    // A box that asks: its answer goes to a continuation.
    bool asks = false;
};

class Dialogs {
public:
    static Dialogs& instance();

    // A box that tells (OK alone): shown, and OK is the answer at once. A
    // box with more than one button asks: it goes through ask.
    int msgBox(const std::string& text, int flags = BoxOkOnly, const std::string& title = "");

    // A box that asks: shown, and the call returns at once with the box's
    // serial; `then` runs with the answer when it comes (never inside this
    // call).
    std::uint64_t ask(const std::string& text, int flags, const std::string& title, std::function<void(int)> then);
    // The answer to the box that asks with this serial: it goes, then its
    // continuation runs. Nothing when it stands no more. The renderer calls
    // it with the user's button; a test with the answer it gives late.
    void answer(std::uint64_t serial, int answer);

    // Renderer: shows a box that tells and returns at once; the box stands
    // until the renderer calls boxClosed with its serial.
    std::function<void(const ShownBox&)> noticeHost;
    void boxClosed(std::uint64_t serial);
    // Renderer: shows a box that asks and returns at once; the box stands
    // until the renderer calls answer with its serial.
    std::function<void(const ShownBox&)> askHost;
    // Renderer: takes down the box with this serial (the station withdrew
    // what it said); boxClosed or answer follows as for a close.
    std::function<void(std::uint64_t)> noticeCloser;

    // The station takes down a box, still standing: one that tells because
    // a later account contradicts its words, one that asks because what it
    // asked about is gone (it answers as closed). Nothing when it was
    // closed already.
    void closeBox(std::uint64_t serial);
    // The box goes without an answer (the renderer goes with the program):
    // what waited for its answer never runs.
    void forget(std::uint64_t serial);
    // Whether the box with this serial still stands.
    bool standing(std::uint64_t serial) const;
    // The serial of the last box shown (0 when it never stood).
    std::uint64_t lastSerial() const { return shown_.empty() ? 0 : shown_.back().serial; }
    // The boxes that ask still standing, the oldest first.
    std::vector<std::uint64_t> askingBoxes() const;
    // What the box with this serial showed; null for a serial never shown.
    const ShownBox* box(std::uint64_t serial) const;

    // Tests: a box that tells, shown without a renderer, stands until the
    // test closes it (boxClosed with the serial that shown() gives it).
    void setTellingBoxesStand(bool stand) { tellingBoxesStand_ = stand; }
    // Tests: a box that asks, shown without a renderer and without a
    // scripted answer, stands until the test answers it (answer).
    void setAskingBoxesStand(bool stand) { askingBoxesStand_ = stand; }

    // Tests: answers taken in order by the boxes as they show; a box that
    // asks gets its answer through the event loop, as a user's click comes.
    // Without one a box that asks gets its first button the same way.
    void scriptAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<ShownBox>& shown() const { return shown_; }
    // Forgets every box and answer; the continuations of the boxes still
    // asking are dropped without running.
    void reset();

private:
    ShownBox* record(std::uint64_t serial);

    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    std::vector<std::uint64_t> standing_;  // the boxes that tell still up
    // The boxes that ask still up, with what follows their answer.
    std::map<std::uint64_t, std::function<void(int)>> asking_;
    std::uint64_t lastSerial_ = 0;
    bool tellingBoxesStand_ = false;
    bool askingBoxesStand_ = false;
};

inline int MsgBox(const std::string& text, int flags = BoxOkOnly, const std::string& title = "") {
    return Dialogs::instance().msgBox(text, flags, title);
}

// A box that asks; `then` runs with the answer once the user gives it.
inline std::uint64_t Ask(const std::string& text, int flags, const std::string& title,
                         std::function<void(int)> then) {
    return Dialogs::instance().ask(text, flags, title, std::move(then));
}

}  // namespace le
