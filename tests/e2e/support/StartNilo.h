#pragma once
// Starting the program from a test: for test bodies only (uses GoogleTest assertions).
#include <gtest/gtest.h>

#include <string>

#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/Timing.h"
#include "win32/WinText.h"

inline const std::wstring& NormalCaption() {
  static const std::wstring caption = ToWide(shell_text::kCaptionNormal);
  return caption;
}

// Starts the program and waits for its main window under the normal caption.
// Call it as ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo)).
inline void StartAndWait(NiloProcess& nilo, DWORD timeoutMs = kStartTimeoutMs) {
  std::wstring error;
  ASSERT_TRUE(nilo.Start(&error)) << Narrow(error);
  ASSERT_TRUE(nilo.WaitForWindow(NormalCaption(), timeoutMs)) << "no window with the normal caption";
}
