#include "app/outside/FailReasonFile.h"

#include "port/FileSystem.h"
#include "app/sale/AnswerNames.h"
#include "app/AppContext.h"
#include "app/sale/SaleTexts.h"

void RememberFailReason(AppContext& ctx, const std::u16string& name, FailReason reason) {
  ctx.FailReasonsOwed[name] = std::move(reason);
}

std::optional<FailCode> WriteFailReason(AppContext& ctx, const std::u16string& name) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = FailReasonPath(ctx, name);
  const auto owed = ctx.FailReasonsOwed.find(name);
  if (owed == ctx.FailReasonsOwed.end()) {
    // Written by an earlier attempt whose .fail could not be made then.
    if (files.FileExists(path)) {
      const std::optional<std::string> bytes = files.ReadFile(path);
      const std::u16string id = bytes ? KeyValueOf(*bytes, "Kod", ctx.ports.codePage) : u"";
      return FailCodeOfId(std::string(id.begin(), id.end())).value_or(FailCode::ProgramError);
    }
    const FailReason lost = PlainFailReason(FailCode::Interrupted, std::u16string(sale_text::kFailurePrefix) + sale_text::kInterruptedReason);
    if (!files.WriteFileDurably(path, KeyValueBytes(FailReasonLines(lost), ctx.ports.codePage))) return std::nullopt;
    return lost.code;
  }
  const FailCode code = owed->second.code;
  if (!files.WriteFileDurably(path, KeyValueBytes(FailReasonLines(owed->second), ctx.ports.codePage))) {
    return std::nullopt;
  }
  ctx.FailReasonsOwed.erase(owed);
  return code;
}
