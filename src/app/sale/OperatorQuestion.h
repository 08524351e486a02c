#pragma once
// The question to the operator about a sale the register's numbers cannot decide: shown with
// the window in front, kept in sight while it is open, and closed once the sale is decided.
#include <string>

#include "app/sale/SaleRecord.h"

struct AppContext;

// The window comes up from the tray with the question about the sale in flight, unless it was
// closed less than a minute ago; an open question is brought back in sight after a while.
void AskOperatorIfDue(AppContext& ctx);
// The sale is decided: a question still open has nothing left to ask.
void EndQuestion(AppContext& ctx);
// The question was closed without an answer: asked again within a minute.
void OperatorClosedQuestion(AppContext& ctx);
// The operator is asked about a sale, or is about to be: the window must stay in sight.
bool OperatorQuestionPending(const AppContext& ctx);
// Why the numbers cannot decide, and what the register gives now, in the words of the log.
std::u16string UndecidedText(const Undecided& u);
