#include "sim/line_pacer.h"

#include <algorithm>

namespace le::sim {

namespace {

// "A few characters at a time": the sizes a USB adapter's transfers come in
// vary; these are used in turn.
constexpr std::size_t kPieceSizes[] = {3, 7, 5, 11, 2, 8, 4, 6};

constexpr std::size_t kFramesKept = 4;

}  // namespace

void LinePacer::queue(const std::string& frame, long long nowUs) {
    if (frame.empty()) return;
    const std::size_t gapAt = config_.gapInsideMs > 0 ? static_cast<std::size_t>(config_.gapAfterChars) : frame.size();
    long long t = std::max(nowUs, lineFreeUs_);
    std::size_t from = 0;
    while (from < frame.size()) {
        std::size_t size = frame.size() - from;
        if (config_.pace) size = std::min(size, kPieceSizes[nextSize_++ % std::size(kPieceSizes)]);
        if (from < gapAt) size = std::min(size, gapAt - from);
        if (config_.pace) t += config_.charMicros * static_cast<long long>(size);
        pieces_.push_back({t, frame.substr(from, size), from + size == frame.size()});
        from += size;
        if (from == gapAt && from < frame.size()) t += config_.gapInsideMs * 1000;
    }
    lineFreeUs_ = t;
    // A frame that slipped by a blank put before it (the slip fault) still
    // holds the whole frame after that blank: an answer echoing it echoes
    // the board's own.
    std::string whole = frame;
    if (whole.size() == static_cast<std::size_t>(kStatusFrameLength) + 1 && whole.front() == ' ') whole.erase(0, 1);
    sent_.push_back({t, decodeStatusFrame(whole.substr(0, static_cast<std::size_t>(kStatusFrameLength)))});
    if (whole.size() != static_cast<std::size_t>(kStatusFrameLength)) sent_.back().values.reset();
    while (sent_.size() > kFramesKept) sent_.pop_front();
}

LinePacer::Due LinePacer::due(long long nowUs) {
    Due out;
    while (!pieces_.empty() && pieces_.front().dueUs <= nowUs) {
        out.bytes += pieces_.front().bytes;
        out.framesEnded += pieces_.front().endsFrame ? 1 : 0;
        pieces_.pop_front();
    }
    return out;
}

std::optional<long long> LinePacer::nextDueUs() const {
    if (pieces_.empty()) return std::nullopt;
    return pieces_.front().dueUs;
}

std::optional<SlotValues> LinePacer::frameBefore(long long atUs) const {
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
        if (it->endUs <= atUs) return it->values;
    return std::nullopt;
}

bool answerEchoes(const AnswerBytes& answer, const SlotValues& frame) {
    for (int k = 0; k < kSlotCount; ++k) {
        switch (k) {
        case SlotBankIndex: case SlotStartStop: case SlotPowerSetpoint: case SlotQthRelay:
        case SlotAlarmRelay: case SlotServiceCode: case SlotMotorSpeed: case SlotSpecialCommand:
            continue;
        default:
            if (answer[static_cast<std::size_t>(k)] != frame[static_cast<std::size_t>(k)]) return false;
        }
    }
    return true;
}

}  // namespace le::sim
