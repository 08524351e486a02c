#include "app/OperationGuards.h"

#include "port/View.h"
#include "app/AppContext.h"
#include "app/outside/StatusFile.h"

namespace {

constexpr char16_t kPollTimerFailed[] =
    u"Satış dosyalarını tarayan zamanlayıcı başlatılamadı; yeniden denenecek. O zamana kadar satış dosyaları "
    u"yalnızca klasör değişikliğinde alınır.";
constexpr char16_t kPollTimerBack[] = u"Satış dosyalarını tarayan zamanlayıcı yeniden çalışıyor.";

}  // namespace

void StartPolling(AppContext& ctx) noexcept {
  try {
    const bool started = ctx.ports.view.SetTimer(true);
    if (started) {
      if (ctx.PollTimerFailed) {
        ctx.PollTimerFailed = false;
        ctx.Log(kPollTimerBack);
      }
      return;
    }
    NoteError(ctx, kPollTimerFailed);  // status file
    if (!ctx.PollTimerFailed) {
      ctx.PollTimerFailed = true;
      ctx.Log(kPollTimerFailed);
    }
  } catch (...) {
    // Said as far as it could be; the status timer tries the poll timer again.
    ctx.PollTimerFailed = true;
  }
}

void RetryPolling(AppContext& ctx) noexcept {
  if (ctx.PollTimerFailed && ctx.ports.view.TimerRunning()) StartPolling(ctx);
}

PollPause::PollPause(AppContext& ctx) : PollWhenDone(ctx) { ctx.ports.view.SetTimer(false); }
