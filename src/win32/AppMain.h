#pragma once
// The whole program between entry and exit: ports, application object, window, event loop.
#include <windows.h>

class FileSystem;

// What a test build may change; the shipped program runs with the defaults.
struct RunOptions {
  // The folder poll's timer, the safety net under the folder's change notification. A test
  // build without it shows that the notification alone hands sales over.
  bool safetyTimer = true;
  // A test build's own file system in place of the system's (one that fails on purpose).
  FileSystem* files = nullptr;
  // A test build whose first question dialogs cannot be made, as when the system refuses
  // a window: shows the program saying so and asking again.
  int unmadeQuestionDialogs = 0;
};

int RunApplication(HINSTANCE instance, int showCommand, RunOptions options = {});
