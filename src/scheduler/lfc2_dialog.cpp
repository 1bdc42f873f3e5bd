/*
 * Edits the CAL reference of one engine at a time, although the file behind it holds those of all
 * eight. The opening tick shows the text held in memory, then reads the file into CalText and
 * CalReference. The confirm step checks the typed text, writes a full copy of both arrays with the
 * one change, and alters memory only once the file is written. Both steps read LfcSelectedLE
 * afresh, so it must still name the same engine when the entry is confirmed.
 */
#include "scheduler/lfc2_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "scheduler/lfc_reference_files.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int OffsetFromClickX = 6800;
constexpr int OffsetFromClickY = 1850;
constexpr int RowStep = 230;  // one engine row further down
constexpr const char* NoReference = "---";

// The level of a reference text: "---" is 0; otherwise digits with at most
// one decimal point, whose value taken to the nearest whole number (a half
// to the even neighbour) is 0..255. Nothing for any other text.
std::optional<int> referenceLevel(const std::string& t) {
    if (t == NoReference) return 0;
    int digits = 0;
    int points = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    // An empty text is stopped by the digit count, before front() and back(), which must not be
    // called on an empty string. "12.5" passes; ".5", "5." and "1.2.3" do not.
    if (digits == 0 || points > 1 || t.front() == '.' || t.back() == '.') return std::nullopt;
    const std::optional<double> number = toNumber(t);
    if (!number) return std::nullopt;
    // Rounding comes before the limit: "255.4" gives 255 and is taken, "255.5" gives the even 256
    // and is refused. No lower check is needed, a minus sign being refused above.
    const double level = roundHalfEven(*number);
    if (level > 255) return std::nullopt;
    return static_cast<int>(level);
}

}  // namespace

void Lfc2DialogOpening(Station& st) {
    SharedState& s = st.s;
    RefCapteurLFC2Form& d = st.RefCapteurLFC2();
    d.Timer1.setEnabled(false);
    const int i = s.LfcSelectedLE;
    LogForm& log = st.Log();
    d.move(static_cast<int>(log.left() + s.LfcClickX + OffsetFromClickX),
           static_cast<int>(log.top() + s.LfcClickY + OffsetFromClickY + RowStep * i));
    d.Label2.setCaption(std::to_string(i + 1));
    d.Text1.setText(s.CalText[i]);

    // The box is already filled, so a text that differs in the file reaches CalText but not the
    // box.
    const auto items = ReadLfc2File(st, ItemReading::AsText);
    if (items) {
        for (int k = 0; k < 8; ++k) {
            if (items->texts[k]) s.CalText[k] = *items->texts[k];
            if (items->references[k]) s.CalReference[k] = *items->references[k];
        }
    }
    NoteLfcFileRead(st, "RefCapteurLFC2", "Timer1.Timer", Lfc2FileName, items && items->whole(),
                    s.Lfc2FileReported);
}

void Lfc2Valide(Station& st) {
    SharedState& s = st.s;
    RefCapteurLFC2Form& d = st.RefCapteurLFC2();
    const std::string text = d.Text1.text();
    const auto level = referenceLevel(text);
    if (!level) {
        MsgBox("Value CAL must be --- or a number from 0 to 255 ", BoxExclamation, " Warning!");
        return;
    }
    const int i = s.LfcSelectedLE;
    std::array<std::string, 8> texts;
    std::array<Byte, 8> references;
    for (int k = 0; k < 8; ++k) {
        texts[k] = s.CalText[k];
        references[k] = s.CalReference[k];
    }
    // The text stays as typed beside its rounded level: "12.6" is kept with 13.
    texts[i] = text;
    references[i] = *level;
    if (!WriteLfc2File(st, texts, references)) {
        MsgBox("The file " + outsideText(Lfc2FilePath(st)) + " can't be written ! ", BoxExclamation, " Warning!");
        return;
    }
    s.CalText[i] = text;
    s.CalReference[i] = *level;
    st.RefCapteurLFC2.unload();
}

void Lfc2Cancel(Station& st) { st.RefCapteurLFC2.unload(); }

}  // namespace le
