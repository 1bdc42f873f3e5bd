#pragma once
// The parameter write: the one answer frame that carries a register bank to a
// board instead of the echo and the commands, and the pending write that a
// "Write Settings" leaves for the answer timer of its engine.
//
// A write is bound to the engine and the values chosen when it was asked
// for: the request keeps its own copy (`PendingWriteLE`, `PendingWriteValues`
// in SharedState), so selecting another engine, clearing the shown values or
// a read request (a start's read among them) before the frame goes out
// neither moves the write, nor changes what it sends, nor drops it.
// `FrameMode` 1 says that a write is pending while no read request is; a read
// request takes `FrameMode` 2 and the write stays pending beside it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace le {

struct SharedState;

// Rows 0..31 of a register bank (row k is register 32 + k), one byte each.
using RegisterBank = std::array<std::uint8_t, 32>;

constexpr const char* WriteNoticeText = "Backup completed successfully ! ";

// The 34 bytes of the write frame: 1 (write mode) in place of row 0, rows 1..31
// as raw bytes, then CR LF.
std::string ParameterWriteFrameBytes(const RegisterBank& rows);

// Records a write of `rows` to engine `engineNumber` (1..8) and sets
// `FrameMode` to 1 unless a read request is pending (that one stays).
void RequestParameterWrite(SharedState& s, int engineNumber, const RegisterBank& rows);

// A read request for engine `engineNumber`: `TransferLE` := n, `FrameMode` :=
// 2. The engine the operator selected (`SelectedLE`) is left alone. A write
// still pending stays pending for its own engine. Refused (false, nothing
// changed) while another engine's read request waits for its answer: a
// request in the slot is never replaced by another.
bool RequestParameterRead(SharedState& s, int engineNumber);

// The engine (1..8) whose read request waits in the slot, else 0.
int WaitingReadEngine(const SharedState& s);

// True when the next answer of engine index `engineIndex` is the pending write.
bool PendingWriteFor(const SharedState& s, int engineIndex);

// For the answer timer of engine index `engineIndex`, once its port is known
// to be open: when the write is pending for this engine, returns the write
// frame, copies rows 1..31 into the engine's `ParamTable` (row 0 is left),
// sets `NoticeText` to the write notice and clears the request (the record
// emptied, `FrameMode` back to 0 unless it holds a read request). The caller
// arms the notice timer and sends the bytes. Otherwise returns nothing and
// changes nothing.
std::optional<std::string> TakePendingWrite(SharedState& s, int engineIndex);

// Slot 0 of an ordinary answer to the engine `TransferLE`: `FrameMode`, except
// that a pending write never puts 1 there (the write goes out as its own
// frame to its own engine), so that slot carries 0 instead.
int AnswerModeSlot(const SharedState& s);

// After an answer to engine index `engineIndex` has gone out: when that
// engine is the one of the transfer slot, a read request it carried is done and
// `FrameMode` returns to 0. A pending write stays for its own engine.
void ClearCarriedRequest(SharedState& s, int engineIndex);

}  // namespace le
