#include "link/receive_handler.h"

#include "common/engine_link_data.h"
#include "common/parameter_window_engine.h"
#include "common/error_log.h"
#include "link/line_framing.h"
#include "link/read_requests.h"
#include "link/status_processing.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

// A frame whose handling raises a run-time error is dropped where it failed
// (it is still answered); the error log says which and why.
template <class F>
void dropOnError(Station& st, int i, F&& handle) {
    try {
        handle();
    } catch (const RuntimeError& e) {
        LogError(st, {"Log", st.Log().MSComm(i).fullName() + ".OnComm",
                      "frame of LE" + std::to_string(engineLinkData(i).number) + " dropped: " + e.what()});
    }
}

}  // namespace

void CommitFrame(SharedState& s, int i, const FrameValues& v) {
    for (int k = 0; k < FrameSlotCount; ++k) {
        const int value = v[static_cast<std::size_t>(k)];
        s.FrameTable(k, i) = value;
        s.LastReceivedFrame(k, i) = value;
        s.LastWholeFrame(k, i) = value;
    }
    s.FrameValidMarker[i] = v[SlotSync] == FrameSyncValue ? FrameSyncValue : 0;
}

void TakeParameterBankReply(Station& st, int i, const FrameValues& v) {
    SharedState& s = st.s;
    // The parameter window shows the bank of the engine it names only; the
    // read before another engine's start leaves its values alone.
    int shown = 0;
    resumeNext([&] { shown = ParameterWindowEngine(st); });
    const bool fillWindow = shown == 0 || shown == i + 1;
    for (int k = 0; k < FrameSlotCount; ++k) {
        const int value = v[static_cast<std::size_t>(k)];
        s.ParamTable(i, k) = value;
        if (fillWindow) st.DravoParameters().Label59[32 + k].setCaption(cstr(value));
    }
    s.NoticeText = readNoticeText(engineLinkData(i).number);
    ReadReplied(st, i);
    st.Log().Timer44.setEnabled(true);
}

void TakeFrame(Station& st, int i, const FrameValues& values, const std::string& text, FramePlace place) {
    SharedState& s = st.s;
    s.ReceiveText[i] = text;
    // The command slots of the frame taken before, to agree with.
    const bool before = s.LastWholeFrame(SlotBankIndex, i) != BankReplyIndex;
    bool agreed = place.afterPause;
    if (place.followsFrame && before) {
        agreed = true;
        for (int k : {SlotPhase, SlotStartStop, SlotErrorCode})
            agreed = agreed && s.LastWholeFrame(k, i) == values[static_cast<std::size_t>(k)];
    }
    CommitFrame(s, i, values);
    dropOnError(st, i, [&] {
        if (classifyFrame(values) == FrameKind::ParameterBankReply)
            TakeParameterBankReply(st, i, values);
        else
            ProcessStatusFrame(st, i, values, agreed);
    });
    s.ReceiveText[i] = "";
}

void OnCommEvent(Station& st, int i) {
    SharedState& s = st.s;
    CommControl& comm = st.Log().MSComm(i);

    const int event = comm.commEvent();
    if (event == CommEventRxOver) {
        s.ReceiveText[i] = "";
        NoteLostCharacters(st, i);
        return;
    }
    if (event != CommEvReceive || !comm.portOpen()) return;

    std::string read;
    resumeNext([&] { read = comm.input(); });
    FrameTheLine(st, i, read);
}

}  // namespace le
