#include "app/sale/AnswerNames.h"

#include "app/AppContext.h"

namespace {

// The same name with its extension (from the last ".") replaced.
std::u16string WithExtension(const std::u16string& name, const char16_t* extension) {
  const size_t dot = name.rfind(u'.');
  return (dot == std::u16string::npos ? name : name.substr(0, dot)) + extension;
}

}  // namespace

std::u16string AnswerName(const std::u16string& name, bool printed) {
  return WithExtension(name, printed ? u".done" : u".fail");
}

std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed) {
  return ctx.DataPath(AnswerName(name, printed));
}

std::u16string FailReasonPath(const AppContext& ctx, const std::u16string& name) {
  return AnswerPath(ctx, name, false) + u".txt";
}
