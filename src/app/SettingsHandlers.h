#pragma once
// The settings as the program keeps them: variables, file and the controls of the settings area.
struct AppContext;

namespace settings_handlers {

void LoadSettings(AppContext& ctx);
// False when the file could not be written; the operator has then been told. A settings file
// that could not be read at start is kept (true, nothing written) until the operator changes a
// setting or applies them.
bool SaveSettings(AppContext& ctx);
void ApplyPaymentTimeout(AppContext& ctx, int seconds);

void Edit5Exit(AppContext& ctx);
void UygulaBtnClick(AppContext& ctx);
void VarsayilanBtnClick(AppContext& ctx);
void FisNotu_1Exit(AppContext& ctx);

}  // namespace settings_handlers
