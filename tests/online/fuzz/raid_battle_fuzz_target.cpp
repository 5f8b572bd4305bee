// Raid pushes and answers as the server may send them, decoded from any bytes, go to the raid
// client and to a raid battle screen's controller in any order: the battle information answer,
// a round start's answers, round finished, player changed, battle finished, all players out,
// a short player, and the screen's fight and exit buttons. Nothing may crash or hang, and
// neither the client's battle nor the controller's lists a player twice.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_decode.h"
#include "fuzz/fuzz_results.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_battle_controller.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "online/session/push_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"
#include "protocol/raid_messages.h"

namespace riposte::testing {
namespace {

using fuzzing::Check;
using fuzzing::Decode;
using fuzzing::Result;

// No battle passes, but an empty player entry or a repeated id fails. The set is made anew for
// each call, so the same player may be in the client's battle and the controller's.
void CheckUnique(const std::shared_ptr<const protocol::RaidBattleInfo>& battle) {
  if (!battle) return;
  std::set<std::int64_t> ids;
  for (const auto& player : battle->get_players()) {
    Check(player != nullptr);
    // insert reports false in second when the id is already there, which is the duplicate looked
    // for.
    Check(ids.insert(player->get_player_id()).second);
  }
}

}  // namespace

int FuzzRaidBattle(const std::uint8_t* data, std::size_t size) {
  // The one clock of the run: the scheduler and the battle sources read it by reference, and it
  // moves only between steps, so the same bytes give the same run.
  std::int64_t now = 0;
  ServerTimeScheduler scheduler([&now] { return now; });
  PushRegistry pushes;
  // These sources sit in the shared services but refer to the local clock, so they must be emptied
  // before this function returns. Even boss ids get 150 and odd ones 0, so the ids in the input
  // choose between a value and none.
  OnlineServices::Current().raidBattleSources = {
      [&now] { return now; }, [] { return std::int64_t{60000}; },
      [](std::int32_t bossId) { return bossId % 2 == 0 ? 150.0f : 0.0f; },
      [] { return std::int64_t{7}; }};
  // Declared after the scheduler and so destroyed before it, since its sources hand out a pointer
  // to that scheduler.
  RaidClient client;
  RaidClient::Sources clientSources;
  // The handler is dropped, so the client's requests get no answer through it; the steps below
  // call the client's own methods instead.
  clientSources.send = [](std::string_view, const protocol::Message&, ResultHandler) { return 1; };
  clientSources.scheduler = [&scheduler] { return &scheduler; };
  clientSources.currentScreen = [] { return 4; };
  clientSources.openBattleScreen = [] {};
  clientSources.fireTrigger = [](int) {};
  clientSources.showBattleOverDialog = [](const std::string&) {};
  clientSources.showToast = [](const std::string&, const std::string&) {};
  clientSources.fightRunning = [] { return false; };
  clientSources.bossFight = [](std::int32_t) { return true; };
  std::int64_t lastLeft = 0;
  clientSources.lastLeftBattleId = [&lastLeft] { return lastLeft; };
  // Writes the same variable the getter reads, so the client finds the id it stored earlier in the
  // run.
  clientSources.setLastLeftBattleId = [&lastLeft](std::int64_t id) { lastLeft = id; };
  client.SetSources(clientSources);
  client.SetOnline(true);

  // The controller's answers come back through the handlers it gave; the last one is kept so a
  // step may answer it.
  ResultHandler pending;
  RaidBattleController::Sources sources;
  sources.send = [&pending](std::string_view, const protocol::Message&, ResultHandler callback) {
    // Only the newest handler is kept; a new request replaces one that was not answered.
    pending = std::move(callback);
    return 1;
  };
  sources.pushes = [&pushes] { return &pushes; };
  sources.scheduler = [&scheduler] { return &scheduler; };
  sources.showError = [](int) {};
  sources.fireTrigger = [](int) {};
  sources.showMessageBox = [](const std::string&, const std::string&) {};
  // Set by the fight step just before it presses the button, and read by reference when the round
  // window opens.
  std::optional<int> gemsToStart;
  sources.openRoundWindow = [&gemsToStart](RaidRoundWindowArgs, std::function<void(std::optional<int>)> onStart,
                                           const std::function<void(RaidRoundWindowSetup&)>&) {
    // The choice is made inside the call, so the controller's start handler runs before
    // openRoundWindow returns.
    onStart(gemsToStart);
    return true;
  };
  sources.closeRoundWindow = [] {};
  // Neither a fight setup nor a boss definition is ever found, so the controller has to go on with
  // null for both.
  sources.bossFight = [](std::int32_t, bool) { return std::shared_ptr<FightSetup>(); };
  sources.bossDefinition = [](std::int32_t) { return std::shared_ptr<const RaidNode>(); };
  sources.startFight = [](const std::shared_ptr<FightSetup>&) { return true; };
  // 99 gems pass and 100 do not; a length byte reaches 255, so an input can take either way.
  sources.checkGems = [](int gems) { return gems < 100; };
  sources.dataValid = [] { return true; };
  sources.roundConsumable = [] { return std::string("tonic"); };
  sources.consumableCount = [](const std::string&) { return std::int64_t{1}; };
  sources.reportGemSkip = [](int) {};
  sources.postRaidChat = [](const std::string&) {};
  sources.setBlocking = [](bool) {};
  sources.resetLobby = [] {};
  sources.showLobby = [](const protocol::RaidBattleInfo&) {};
  sources.tutorialProgress = [] { return 50; };
  sources.setLastBattleId = [](std::int64_t) {};
  sources.findPlayer = [](std::int64_t) { return std::shared_ptr<const protocol::ShortPlayer>(); };
  // Loading finishes inside the call, yet findPlayer still finds nobody, so names must be able to
  // stay unknown.
  sources.loadPlayers = [](const std::vector<std::int64_t>&, std::function<void()> loaded) { loaded(); };

  auto parent = engine::GameObject::CreateWith<engine::RectTransform>("List");
  engine::Ref<RaidBattleScreen> screen = RaidBattleScreen::Open(parent->transform());
  Check(static_cast<bool>(screen));
  auto owned = std::make_unique<RaidBattleController>(screen.get(), nullptr, sources);
  // The reference is taken before ownership moves to the screen. Moving the pointer does not move
  // the controller, so the reference holds until the screen is destroyed.
  RaidBattleController& controller = *owned;
  screen->SetController(std::move(owned));

  std::span<const std::uint8_t> rest(data, size);
  // Each step: a kind byte, a length byte, then the message's bytes.
  for (int step = 0; step < 32 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    // The kind byte is used several ways at once: its top bit makes the answer a failure, its low
    // four bits move the clock, and the whole value picks the case. 0x83 gives code 1, 21,000 ms
    // and 131 % 12 = 11, the ready step.
    const int code = (kind & 0x80) ? 1 : 0;
    now += static_cast<std::int64_t>(kind & 0x0f) * 7000;
    switch (kind % 12) {
      case 0: {
        const auto info = Decode<protocol::RaidBattleInfo>(bytes);
        // The client gets the answer even when nothing was decoded or the code is a failure; the
        // controller takes a battle only when there is one.
        client.OnBattleStarted(Result(protocol::Command::RaidBattleMatched, info, code));
        if (info) controller.SetBattle(info);
        break;
      }
      case 1:
        controller.OnBattleInfoAnswer(
            Result(protocol::Command::GetRaidBattleInfo, Decode<protocol::RaidBattleGetInfoResponse>(bytes), code));
        break;
      case 2: {
        const auto event = Decode<protocol::RaidBattleFinishRoundEvent>(bytes);
        client.OnFinishRoundEvent(Result(protocol::Command::RaidRoundFinished, event, code));
        // The same event goes to the client by a direct call and to whoever listens in the
        // registry, which is the one the controller was given.
        pushes.Dispatch(protocol::Command::RaidRoundFinished, Result(protocol::Command::RaidRoundFinished, event, code));
        break;
      }
      case 3: {
        const auto player = Decode<protocol::RaidBattlePlayer>(bytes);
        client.OnPlayerChanged(Result(protocol::Command::RaidPlayerUpdated, player, code));
        pushes.Dispatch(protocol::Command::RaidPlayerUpdated, Result(protocol::Command::RaidPlayerUpdated, player, code));
        break;
      }
      case 4: {
        const auto info = Decode<protocol::RaidBattleInfo>(bytes);
        client.OnBattleFinished(Result(protocol::Command::RaidBattleUpdated, info, code));
        pushes.Dispatch(protocol::Command::RaidBattleUpdated, Result(protocol::Command::RaidBattleUpdated, info, code));
        break;
      }
      case 5:
        pushes.Dispatch(protocol::Command::RaidBattleNotice, Result(protocol::Command::RaidBattleNotice, Decode<protocol::RaidBattleInfo>(bytes), code));
        break;
      case 6:
        pushes.Dispatch(protocol::Command::ShortPlayerUpdated, Result(protocol::Command::ShortPlayerUpdated, Decode<protocol::ShortPlayer>(bytes), code));
        break;
      case 7:
        // Bit 0x40 chooses between a number of gems and no value: kind 0x43 with 120 bytes gives
        // 120, kind 0x07 gives none.
        gemsToStart = (kind & 0x40) ? std::optional<int>(length) : std::nullopt;
        controller.OnFightPressed(screen.get());
        break;
      case 8:
        // The answer of the last request the controller sent, decoded as a round start's.
        if (pending) {
          // Moved to a local before it runs, because the answer may send again and so assign
          // pending while the handler is still at work.
          ResultHandler answer = std::move(pending);
          answer(Result(protocol::Command::StartRaidRound, Decode<protocol::RaidBattleStartRoundResponse>(bytes), code));
        }
        break;
      case 9:
        // The end lies length seconds ahead, so with any bytes it is still to come at this tick;
        // later steps move the clock, and a later tick finds it due.
        controller.ShowCoolDown(now + static_cast<std::int64_t>(length) * 1000);
        scheduler.Tick();
        break;
      case 10:
        // Between 0 and 7 players are added, whatever the length, so the list grows slowly even
        // over all 32 steps.
        controller.AddFakePlayers(static_cast<int>(length % 8), (kind & 0x40) != 0);
        break;
      default:
        controller.OnReady();
        break;
    }
    // Both battles are checked after every step, since one message may change either of them.
    CheckUnique(client.Battle());
    CheckUnique(controller.Battle());
  }
  // Leaving is tried at the end of each run, in whatever state the steps left the controller; the
  // tick then runs what has come due.
  controller.OnExitPressed(screen.get());
  scheduler.Tick();
  client.ClearBattle();
  // Takes the screen under it down along with the controller it owns, while the scheduler, the
  // registry and the client they refer to are still alive.
  engine::Object::DestroyImmediate(parent.get());
  // Removes the functions that refer to the local clock, which ends with this call.
  OnlineServices::Current().raidBattleSources = {};
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_RAID_BATTLE
// The entry the fuzz engine calls once per input; it is built only with the macro, so the function
// above can also be linked into a test program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzRaidBattle(data, size);
}
#endif
