// "Quit" of the File menu and "Quitt" of the login pane; the history viewer
// and its question box.
#include "shell/exit.h"
#include "platform/printer.h"
#include "shell/fen_question_form.h"
#include "shell/histo_form.h"
#include "shell/history_viewer.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireHistoryAndExit(LogForm& log) {
    Station& st = log.station();
    log.mnuQuit.onClick = [&st] { QuitStation(st); };
    // The close box takes the road of "Quit": it asks, and Yes saves and
    // ends as "Quit" does. The window itself never closes otherwise.
    log.onQueryUnload = [&st](int mode) {
        if (mode != 0) return false;
        QuitStation(st);
        return true;
    };
    log.QuitteProg.onClick = [&st] { QuitAtOnce(st, "QuitteProg.Click"); };
    // A printout that went into a file (no printer is set up) says where,
    // with a line in the error list.
    printer().setFiledReport([&st](const std::string& file) {
        if (LogForm* l = st.Log.peek()) l->List4.addItem("Printed into the file " + file);
    });
}

void wireHisto(HistoForm& w) {
    Station& st = w.station();
    w.Timer1.onTimer = [&w] { LoadHistoryList(w); };
    w.mnuEffLeFichier.onClick = [&st] { AskAboutHistory(st, QuestionDeleteHistory, true); };
    w.mnuPrinter.onClick = [&st] { AskAboutHistory(st, QuestionPrintHistory, false); };
}

void wireFenQuestion(FenQuestionForm& w) {
    w.Ret1.onClick = [&w] { AnswerQuestionYes(w); };
}

}  // namespace le
