#include "app/outside/KeptLogView.h"

void KeptLogView::OpenKeptLog(const std::u16string& dataFolder, const std::u16string& startLine) {
  for (const std::u16string& notice : log_.Open(dataFolder, startLine)) window_.AppendLog(notice);
}

void KeptLogView::AppendLog(const std::u16string& line) {
  window_.AppendLog(line);
  // Said in the window only: the file is what could not be written.
  const std::u16string notice = log_.Append(line);
  if (!notice.empty()) window_.AppendLog(notice);
}
