#pragma once
// An online feature host whose flags the test sets and which records what it was asked:
// lobby views made (by kind), profile requests and profiles shown, clan view resets and the raid
// matcher's calls, with its own push handlers.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lobby_views.h"
#include "online/online_features.h"
#include "online/session/push_registry.h"
#include "platform/engine/game_object.h"
#include "protocol/player_messages.h"

namespace riposte::testing {

class OnlineFeaturesFake : public OnlineFeatureHost {
 public:
  bool IsConnecting() override { return connecting; }
  bool IsConnected() override { return connected; }
  bool NotifierFlag() override { return notifier; }
  bool PlayerInClan() override { return inClan; }
  std::string SeasonValue(int index) override { return "value " + std::to_string(index); }
  std::optional<std::string> SeasonSpritePath(std::int64_t id) override {
    const auto found = sprites.find(id);
    return found == sprites.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::int64_t> CachedPlayerNumber(std::int64_t id) override {
    const auto found = numbers.find(id);
    return found == numbers.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
  }
  void RequestPublicProfile(std::int64_t id) override { profileRequests.push_back(id); }
  void ShowPublicProfile(const std::shared_ptr<protocol::PublicPlayer>& player) override {
    shownProfiles.push_back(player);
  }
  // A view with its two state objects, the first shown.
  engine::Ref<engine::GameObject> CreateLobbyView(LobbyViewKind kind, const engine::Ref<engine::Transform>& parent) override {
    made.push_back(kind);
    auto object = engine::GameObject::Create("LobbyView" + std::to_string(static_cast<int>(kind)));
    object->transform()->SetParent(parent, false);
    auto view = object->AddComponent<LobbyView>();
    view->kind = kind;
    view->firstState = engine::GameObject::Create("Idle");
    view->firstState->transform()->SetParent(object->transform(), false);
    view->secondState = engine::GameObject::Create("Busy");
    view->secondState->transform()->SetParent(object->transform(), false);
    view->secondState->SetActive(false);
    return object;
  }
  void ResetClanViewState() override { ++clanViewResets; }
  void JoinRaidMatcher(int raidId, ResultHandler answer) override {
    calls.push_back("join " + std::to_string(raidId));
    joinAnswer = std::move(answer);
  }
  std::int64_t MatcherTimeoutMs() override { return timeoutMs; }
  void RaidWaitShown() override { calls.push_back("shown"); }
  void ShowServerError(int code) override { calls.push_back("error " + std::to_string(code)); }
  void RaidWaitFailed() override { calls.push_back("failed"); }
  // The leave request is a call; the flag's clearing without a request is counted.
  void LeaveRaidMatcher(bool send) override {
    if (send) {
      calls.push_back("leave");
    } else {
      ++matcherFlagCleared;
    }
  }
  PushRegistry* Pushes() override { return &pushes; }

  bool connecting = false;
  bool connected = false;
  bool notifier = false;
  bool inClan = false;
  std::int64_t timeoutMs = 2000;
  std::map<std::int64_t, std::string> sprites;
  std::map<std::int64_t, std::int64_t> numbers;
  std::vector<LobbyViewKind> made;
  std::vector<std::int64_t> profileRequests;
  std::vector<std::shared_ptr<protocol::PublicPlayer>> shownProfiles;
  int clanViewResets = 0;
  std::vector<std::string> calls;
  // The last join's answer handler, for the test to answer.
  ResultHandler joinAnswer;
  int matcherFlagCleared = 0;
  PushRegistry pushes;
};

}  // namespace riposte::testing
