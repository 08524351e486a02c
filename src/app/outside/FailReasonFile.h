#pragma once
// <name>.fail.txt beside a .fail: the reason (FailReason.h) written whole before the .fail
// appears, and the reasons still to be written.
#include <optional>
#include <string>

#include "app/outside/FailReason.h"

struct AppContext;

// Kept until the .fail is made; call before DeliverAnswer.
void RememberFailReason(AppContext& ctx, const std::u16string& name, FailReason reason);
// Writes <name>.fail.txt whole. Its code when it is there: written now, or by an earlier
// attempt whose .fail could not be made then; nullopt when it is not. A reason lost with an
// earlier run is written as an interruption, which may be sent again.
std::optional<FailCode> WriteFailReason(AppContext& ctx, const std::u16string& name);
