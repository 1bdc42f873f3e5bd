#pragma once
// A parameter read (a board asked for its register bank) is bounded,
// whoever asked for it. Its request waits in the transfer slot at most
// BankReplyWaitMs for an answer to carry it (a board that sends nothing is
// never answered), and the board's reply is awaited from that answer on at
// most as long, and only while the frames that may be the reply have not
// passed (link/frame_finder.h). Then the read has failed: the request is
// withdrawn, a start waiting for it goes on without it, and the window that
// asked for it says so. So no read holds the slot, or another engine's
// start, beyond its own bounds.
namespace le {

class Station;

// Engine n's read request has just been put in the transfer slot, by one of
// the parameter windows (`byWindow`) or by a start.
void ReadRequested(Station& st, int engineNumber, bool byWindow);

// The answer carrying engine i's read request has just been written, when
// `place` characters had come from its line.
void ReadCarried(Station& st, int i, long long place);

// Engine i's bank reply has been taken.
void ReadReplied(Station& st, int i);

// Engine i's read has failed: its reply missed, or its line reset or lost
// characters while the reply was awaited; or (`replyUnchecked`) a frame
// that may be the reply came, but what followed it did not show it whole.
void ReadFailed(Station& st, int i, bool replyUnchecked = false);

// The read watch (Log.ReadWatch): ends the reads that waited too long and
// says the failed reads a window asked for; off once nothing waits.
void ReadWatchTick(Station& st);

// "Reading the settings on LE<n> failed: its board did not reply ! ", or
// for a reply that came but could not be checked, that it was not taken.
void sayReadFailed(int engineNumber, bool replyUnchecked = false);

}  // namespace le
