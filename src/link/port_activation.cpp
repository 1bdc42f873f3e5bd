#include "link/port_activation.h"

#include <algorithm>
#include <cctype>

#include "common/start_on_wire.h"
#include "link/frame_conversion.h"
#include "link/line_framing.h"
#include "platform/comm_control.h"
#include "platform/numbers.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int LowestPort = 1;
constexpr int HighestPort = HighestPortNumber;
constexpr int RestAfterOpenSeconds = 60;
constexpr int RestForAllSeconds = 90;
constexpr Color ConnectButtonColor = 5111659;  // &H4DFF6B

std::string engineTag(int i) { return " LE-" + std::to_string(i + 1) + "   "; }

// An open that did not happen: nothing claims the port is open, the COM
// status list says which engine and which port, and the COM watchdog
// retries it like a silent port while the engine stays activated.
void reportOpenFailure(Station& st, int i, const std::string& why) {
    SharedState& s = st.s;
    s.PortActive[i] = 0;
    s.PortOpenFailed[i] = 1;
    st.Log().List3.addItem(engineTag(i) + why);
}

void openEnginePort(Station& st, int i) {
    SharedState& s = st.s;
    CommControl& port = st.Log().MSComm(i);
    // A refused number must never fall back on the number the control held
    // before: that would open another engine's line.
    const std::optional<int> number = enginePortNumber(s.ComPortNumbers[i]);
    if (!number) {
        reportOpenFailure(st, i, "COM" + s.ComPortNumbers[i] + ": not a port number 1 to 14");
        return;
    }
    try {
        port.setCommPort(*number);
        port.setHandshaking(HandshakeXonXoff);
        port.setRThreshold(StatusFrameChars);
        port.setInputLen(StatusFrameChars);
        port.setRTSEnable(false);
        port.setSettings(EnginePortSettings);
        port.setSThreshold(1);
        port.setDeviceHoldSize(EnginePortHoldChars);
        // Fails when the device is missing or already held, by another
        // engine of this station or by another program.
        port.setPortOpen(true);
    } catch (const RuntimeError& e) {
        const std::string what = e.what();
        const std::string name = "COM" + std::to_string(*number);
        reportOpenFailure(st, i, what.rfind(name, 0) == 0 ? what : name + ": " + what);
        return;
    }
    // Nothing kept from before: the first character may begin a frame
    // (or end one: the framing finds out by the content).
    ResetLineFraming(st, i);
    s.PortActive[i] = 1;
    s.PortOpenFailed[i] = 0;
    s.RestSeconds[i] = RestAfterOpenSeconds;
}

void deactivateEngine(Station& st, int i) {
    SharedState& s = st.s;
    if (st.Log().MSComm(i).portOpen()) {
        CloseEnginePort(st, i);
        s.RestSeconds[i] = 0;
    }
    // An engine whose port never opened is inactive already; it must not
    // stay on the watchdog's list either.
    s.PortActive[i] = 0;
    s.PortOpenFailed[i] = 0;
}

}  // namespace

std::optional<int> enginePortNumber(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(b, e - b + 1);
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = std::min(10 * n + (c - '0'), HighestPort + 1);
    }
    if (n < LowestPort || n > HighestPort) return std::nullopt;
    return n;
}

void CloseEnginePort(Station& st, int i, bool reopening) {
    LogForm& log = st.Log();
    CommControl& port = log.MSComm(i);
    if (!port.portOpen()) return;
    NoteLinkLost(st, i, reopening);  // whatever comes on the port later is a board found anew
    resumeNext([&] { port.setPortOpen(false); });
    ResetLineFraming(st, i);
    log.Label21[i].setBackColor(ColorIdle);
    log.Label21[i].setCaption("no");
    st.s.PortActive[i] = 0;
}

void ActivationCOM(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i) {
        const double enabled = val(s.ComPortEnabled[i]);
        if (enabled == 1 && !log.MSComm(i).portOpen())
            openEnginePort(st, i);
        else if (enabled == 0)
            deactivateEngine(st, i);
    }
    // Every activation is followed by a check of the links.
    log.Timer57.setEnabled(true);
}

void EnableConnectButton(Station& st) {
    LogForm& log = st.Log();
    log.ActiveDesactiveRS232.setEnabled(true);
    log.ActiveDesactiveRS232.setCaption("Connect/Disconnect");
    log.ActiveDesactiveRS232.setBackColor(ConnectButtonColor);
    log.Timer62.setEnabled(false);
}

void ConnectDisconnect(Station& st) {
    for (int i = 0; i < EngineCount; ++i) st.s.RestSeconds[i] = RestForAllSeconds;
    st.ConfigurationRS232().show();
}

}  // namespace le
