#include "app/platform_services.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/startup/app_root.h"
#include "fight/result/fight_reward_summary.h"
#include "foundation/event_hub.h"
#include "online/session/server_session.h"
#include "platform/engine/event.h"
#include "platform/engine/number_format.h"
#include "rules/profile_link.h"
#include "services/analytics.h"
#include "services/offerwall_service.h"

namespace riposte::app {
namespace {

// The game-server session's connection events, by id (the value is the session's own) and by
// the command of a request that had no answer in time.
class JournalSessionHost : public SessionHost {
 public:
  void AddJournalEntry(int id, int value) override {
    (void)value;
    EventJournal::Instance().AddById(id);
  }
  void AddTimeoutEntry(std::string_view command) override { EventJournal::Instance().AddTimeout(command); }
  // The list is asked with the back office's session message (its id only).
  bool PostListRequest(const std::string& address, std::function<void(bool, std::string)> done) override {
    Analytics::SendSessionEvent(address, [done = std::move(done)](bool ok, const std::string& text, const std::any&) {
      done(ok, ok ? text : std::string());
    });
    return true;
  }
};

}  // namespace

std::shared_ptr<SessionHost> MakeJournalSessionHost() {
  return std::make_shared<JournalSessionHost>();
}

JournalValues FightResultValues(std::shared_ptr<const FightRewardSummary> summary, bool abandonedOrNoSetup,
                                float fightValue, std::shared_ptr<const FightSetup> fight, float duration) {
  namespace v = journal_names;
  return {{v::kResult, JournalValue::Record(std::move(summary))},
          {v::kEndedEarly, abandonedOrNoSetup},
          {v::kResultValue, fightValue},
          {v::kSetup, JournalValue::Record(std::move(fight))},
          {v::kSeconds, duration}};
}

void InstallPlatformServices() {
  // The journal keeps the player's values of each pause.
  static const engine::Delegate<void(bool)> pause([](bool paused) { EventJournal::Instance().OnPause(paused); });
  AppRoot::OnPause().Remove(pause);
  AppRoot::OnPause().Add(pause);
  // What the journal's counters still hold goes to their file at the quit.
  static const engine::Delegate<void()> quit([] { EventJournal::Instance().Flush(); });
  AppRoot::OnQuit().Remove(quit);
  AppRoot::OnQuit().Add(quit);
  // The journal counts the session's play time on the hub's tick, once a hub exists (and again
  // on the one that replaces it); it never makes the hub itself.
  static const engine::Delegate<void()> followHub([] {
    if (const engine::Ref<EventHub> hub = EventHub::Existing()) EventJournal::Instance().FollowHub(hub);
  });
  AppRoot::OnFrame().Remove(followHub);
  AppRoot::OnFrame().Add(followHub);
}

void ShowResumePlacement() {
  if (OfferwallService::get_IsCreated()) OfferwallService::Instance().Show(OfferwallService::kResume, false);
}

}  // namespace riposte::app
