// The process's transport of the journal: chunks go to the back office through the analytics
// context, the online probe answers for connection events, next-frame steps wait for the end
// of the frame on the analytics context's host.
#include <functional>
#include <string>
#include <utility>

#include "device/build_config.h"
#include "net/network.h"
#include "platform/engine/routine.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "services/internal/analytics_context.h"

namespace riposte {
namespace {

engine::Routine AtEndOfFrame(std::function<void()> action) {
  co_yield engine::WaitForEndOfFrame{};
  action();
}

}  // namespace

JournalTransport EventJournal::DefaultTransport() {
  JournalTransport transport;
  transport.send = [](const std::string& chunk, const std::string& kind, JournalTransport::Done done) {
    Analytics::SendJournalEvent(
        chunk, [done = std::move(done)](bool success, const std::string& reply, const std::any&) { done(success, reply); },
        kind);
  };
  transport.online = [] { return Network::IsOnline(); };
  transport.nextFrame = [](std::function<void()> action) {
    if (const engine::Ref<AnalyticsContext> context = AnalyticsContext::Instance()) {
      context->StartCoroutine(AtEndOfFrame(std::move(action)));
    }
  };
  transport.language = [] { return BuildConfig::Current().PreferredLanguage; };
  return transport;
}

}  // namespace riposte
