/*
 * Keeps one write and one read request side by side in the shared state and builds the frame that
 * carries the write. RequestParameterWrite stores the engine number and a copy of the rows;
 * TakePendingWrite later turns that record into bytes and empties it. PendingWriteLE, not
 * FrameMode, decides whether a write is pending, so the write survives a read taking over the
 * mode.
 */
#include "link/parameter_write_frame.h"

#include "state/shared_state.h"

namespace le {

std::string ParameterWriteFrameBytes(const RegisterBank& rows) {
    std::string frame(34, '\0');
    frame[0] = static_cast<char>(FrameModeWrite);
    // Starts at 1 because byte 0 holds the mode; rows[0] is never sent.
    for (int k = 1; k < 32; ++k) frame[k] = static_cast<char>(rows[k]);
    frame[32] = '\r';
    frame[33] = '\n';
    return frame;
}

void RequestParameterWrite(SharedState& s, int engineNumber, const RegisterBank& rows) {
    s.PendingWriteLE = engineNumber;
    for (int k = 0; k < 32; ++k) s.PendingWriteValues[k] = rows[k];
    if (s.FrameMode != FrameModeRead) s.FrameMode = FrameModeWrite;
}

bool RequestParameterRead(SharedState& s, int engineNumber) {
    const int waiting = WaitingReadEngine(s);
    if (waiting != 0 && waiting != engineNumber) return false;
    s.TransferLE = engineNumber;
    s.FrameMode = FrameModeRead;
    return true;
}

int WaitingReadEngine(const SharedState& s) { return s.FrameMode == FrameModeRead ? s.TransferLE : 0; }

bool PendingWriteFor(const SharedState& s, int engineIndex) {
    // Engine numbers start at 1 and indexes at 0: PendingWriteLE 3 matches index 2, and 0 means no
    // write.
    return s.PendingWriteLE != 0 && s.PendingWriteLE == engineIndex + 1;
}

std::optional<std::string> TakePendingWrite(SharedState& s, int engineIndex) {
    if (!PendingWriteFor(s, engineIndex)) return std::nullopt;
    RegisterBank rows{};
    for (int k = 0; k < 32; ++k) rows[k] = s.PendingWriteValues[k].value();
    for (int k = 1; k < 32; ++k) s.ParamTable(engineIndex, k) = rows[k];
    s.NoticeText = WriteNoticeText;
    s.PendingWriteLE = 0;
    if (s.FrameMode == FrameModeWrite) s.FrameMode = FrameModeNormal;
    return ParameterWriteFrameBytes(rows);
}

int AnswerModeSlot(const SharedState& s) {
    return s.FrameMode == FrameModeWrite ? FrameModeNormal : static_cast<int>(s.FrameMode);
}

void ClearCarriedRequest(SharedState& s, int engineIndex) {
    // TransferLE 0 gives -1 here, which matches no index from 0 up.
    if (s.TransferLE - 1 != engineIndex) return;
    // A write request without its record (nothing to send) is dropped too.
    if (s.FrameMode != FrameModeWrite || s.PendingWriteLE == 0) s.FrameMode = FrameModeNormal;
}

}  // namespace le
