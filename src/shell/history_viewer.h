#pragma once
// The history viewer's work: loading Histo.txt into its list (tidying it and
// writing it back), and the two questions it asks through the question box,
// whose "Yes" empties the file or prints the list.
#include <string>

namespace le {

class Station;
class HistoForm;
class FenQuestionForm;

// Fills the viewer's list from Histo.txt, tidies the entries and writes them
// back, then stops the viewer's loading timer (Histo.Timer1). An empty or
// unreadable file is reported in a message box, and so is a list that
// reaches its limit of entries.
void LoadHistoryList(HistoForm& w);

// Shows the question box with one of the viewer's questions
// (QuestionDeleteHistory, QuestionPrintHistory), modal or modeless; either
// way the call returns as the box shows, and its "Yes" does the rest.
void AskAboutHistory(Station& st, const char* question, bool modal);

// "Yes" of the question box: carries out the action of the question it
// shows, then closes the box.
void AnswerQuestionYes(FenQuestionForm& box);

// "Yes" to QuestionDeleteHistory: empties Histo.txt and the viewer's list.
void EmptyHistoryFile(Station& st);
// "Yes" to QuestionPrintHistory: prints the viewer's list, each line after
// the margin, 76 entries a page, each page a document of its own.
void HistoryPrintout(Station& st, const std::string& margin);

}  // namespace le
