#pragma once
// The names of a sale file's answer files.
#include <string>

struct AppContext;

// "s1.xml" -> "s1.done" or "s1.fail": the extension after the last "." replaced, the name
// otherwise exactly as on disk (blanks are part of it).
std::u16string AnswerName(const std::u16string& name, bool printed);
// The path of a sale file's result file.
std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed);
// The reason file's path for a sale file.
std::u16string FailReasonPath(const AppContext& ctx, const std::u16string& name);
