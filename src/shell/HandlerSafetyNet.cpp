#include "shell/HandlerSafetyNet.h"

#include "common/Utf.h"
#include "port/View.h"
#include "shell/ShellTexts.h"

void HandlerSafetyNet::Report(std::string_view detail) noexcept {
  bool showing = false;
  try {
    std::u16string line = shell_text::kHandlerFailed;
    if (!detail.empty()) line += u" (" + Utf8ToUtf16(detail) + u")";
    view_.AppendLog(line);
    if (boxShown_) return;
    boxShown_ = showing = true;
    view_.ErrorBox(line);
  } catch (...) {
    // Nothing more can be said; the program goes on.
  }
  if (showing) boxShown_ = false;
}
