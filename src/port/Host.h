#pragma once
// What the shell needs from the process and the desktop beyond files and the window.
#include <cstdint>
#include <optional>
#include <string>

class Host {
 public:
  virtual ~Host() = default;
  // Full path of the running executable.
  virtual std::u16string ExePath() const = 0;
  virtual std::u16string CurrentDirectory() const = 0;
  // Empty when unset.
  virtual std::u16string Environment(const std::u16string& name) const = 0;
  // File version of the running executable as "%d.%d.%d.%d"; nullopt with the system's
  // error text when the version block cannot be read.
  virtual std::optional<std::u16string> AppVersion(std::u16string* error) const = 0;
  // This process's id, and the architecture the executable was built for ("x64", "x86").
  virtual std::uint32_t ProcessId() const = 0;
  virtual std::u16string Architecture() const = 0;
  // File version of any file as "%d.%d.%d.%d"; nullopt when it has none or cannot be read.
  virtual std::optional<std::u16string> FileVersion(const std::u16string& path) const = 0;
  // "10.0.19045"; the real one, not what a compatibility shim reports.
  virtual std::u16string WindowsVersion() const = 0;
  // The system ANSI code page (1254 on a Turkish till).
  virtual unsigned AnsiCodePage() const = 0;

  // Another top-level window with this caption exists.
  virtual bool WindowExists(const std::u16string& caption) const = 0;
  // Sends the exit request to the window with this caption and waits until it was handled.
  virtual void SendExitRequest(const std::u16string& caption) = 0;
  // Takes the per-session single-instance lock; false when another copy holds it.
  virtual bool ClaimSingleInstance() = 0;
  // Starts a program through the shell, inheriting the current directory.
  virtual void Launch(const std::u16string& path) = 0;
  // Ends the process at once with the exit code.
  virtual void Exit(int code) = 0;
};
