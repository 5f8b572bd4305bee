/*
 * Answers the questions of the panel before a fight by asking the player state, the event hub and
 * the raid client at the time of the call, with no copy kept here. Currency changes are passed on
 * through RaisePlayerChanged.
 */
#include "app/pre_fight_hosts.h"

#include <memory>

#include "fight_view/pre_fight_host.h"
#include "foundation/event_hub.h"
#include "online/online_session.h"

namespace riposte::app {
namespace {

class GamePreFightHost : public PreFightHost {
 public:
  GamePreFightHost() {
    PlayerState::CurrenciesChanged().Add(engine::Delegate<void()>(this, [this]() { RaisePlayerChanged(); }));
  }
  // The subscription is keyed by this object's address and captures it, so it has to end here; a
  // copy would have no subscription of its own, hence the deleted copying.
  ~GamePreFightHost() override { PlayerState::CurrenciesChanged().RemoveAll(this); }
  GamePreFightHost(const GamePreFightHost&) = delete;
  GamePreFightHost& operator=(const GamePreFightHost&) = delete;

  // The online player's dan (1 before the server has sent the player).
  int32_t Dan() const override { return PlayerState::GetDan(); }
  int64_t Currency(const std::string& name) const override { return PlayerState::GetCurrency(name); }
  bool IsInClan() const override { return PlayerState::IsInClan(); }
  bool IsOnline() const override { return EventHub::IsOnline(); }
  bool RaidsAvailable() const override { return RaidClient::IsAvailable(); }
};

}  // namespace

std::shared_ptr<PreFightHost> MakePreFightHost() {
  return std::make_shared<GamePreFightHost>();
}

}  // namespace riposte::app
