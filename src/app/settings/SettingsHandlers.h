#pragma once
// The settings as the program keeps them: variables, file and the controls of the settings area.
#include <optional>

#include "common/TextLines.h"
#include "app/settings/Settings.h"

struct AppContext;

class SettingsHandlers {
 public:
  explicit SettingsHandlers(AppContext& ctx) : ctx_(ctx) {}

  void LoadSettings();
  // False when the file could not be written; the operator has then been told. A settings file
  // that could not be read at start is kept (true, nothing written) until the operator changes a
  // setting or applies them.
  bool SaveSettings();
  void ApplyPaymentTimeout(int seconds);

  void Edit5Exit();
  void UygulaBtnClick();
  void VarsayilanBtnClick();
  void FisNotu_1Exit();

 private:
  bool ClampTimeoutField();

  AppContext& ctx_;
  // The settings file's lines as last read or written.
  TextLines SettingsLines;
  // The settings file existed but could not be read at start: the defaults it showed. While the
  // fields still show them, saves that the operator did not ask for leave the file alone.
  std::optional<Settings> UnreadSettingsShown;
};
