// The game around the online player state, for its fuzz target: the online services' slot holds the
// target's state, there is no profile, content, screen manager or storage, the feature hints
// keep their defaults without a profile, and nothing is sent (the state's own sender answers).
// What the target never reaches traps.
#include <memory>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/user_storage.h"
#include "quests/feature_hints.h"
#include "quests/quest_hosts.h"
#include "fuzz/online_services_stub.h"

namespace riposte {
namespace {

std::shared_ptr<PlayerState>& Held() {
  static std::shared_ptr<PlayerState> state;
  return state;
}

[[noreturn]] void Unreached() {
  __builtin_trap();
}

}  // namespace

namespace fuzzing {
void SetPlayerState(std::shared_ptr<PlayerState> state) {
  Held() = std::move(state);
}
}  // namespace fuzzing

std::shared_ptr<PlayerState> OnlineServices::Player() {
  return Held();
}
std::shared_ptr<DailyQuestService> OnlineServices::Quests() {
  return nullptr;
}
// The slot is empty here: the state never hands the service a list.
void DailyQuestService::Apply(DailyQuestsPtr) {
  Unreached();
}
std::shared_ptr<ContentService> GameContent::Service() {
  return nullptr;
}
const ItemIndexEntry* ContentService::FindItem(std::string_view) const {
  return nullptr;
}

const std::shared_ptr<PlayerProfile>& GameData::Profile() {
  static const std::shared_ptr<PlayerProfile> none;
  return none;
}
GameData& GameData::Instance() {
  Unreached();
}
// The new-currency mark lives in the profile, which the fuzz target has none of.
bool StoredProfile::GetNewCurrencyFlag() const { return false; }
void StoredProfile::SetNewCurrencyFlag(bool) {}

void PlayerProfile::StoreContentChoices() {
  Unreached();
}
void ProfileSettings::AdvanceTutorialState(int) {
  Unreached();
}
std::string UserStorage::GetClanName() {
  Unreached();
}
std::int32_t UserStorage::GetClanRole() {
  Unreached();
}
bool UserStorage::GetClanFlag() {
  Unreached();
}
void UserStorage::SetClanName(std::string_view) {
  Unreached();
}
void UserStorage::SetClanRole(std::int32_t) {
  Unreached();
}
void UserStorage::SetClanFlag(bool) {
  Unreached();
}

bool FeatureHints::Hooks::HasProfile() {
  return false;
}
std::int32_t FeatureHints::Hooks::GetMask() {
  return 0;
}
void FeatureHints::Hooks::SetMask(std::int32_t) {}
bool FeatureHints::IsShown(int bit) {
  return bit == 0;
}
const QuestHosts& QuestHosts::Current() {
  static const QuestHosts hosts{.featureHints = std::make_shared<FeatureHints::Hooks>()};
  return hosts;
}

OnlineHost& OnlineHost::Current() {
  static OnlineHost host;
  return host;
}
ScreenManager* ScreenManager::Existing() {
  return nullptr;
}
void ScreenManager::OnTutorialDone() {
  Unreached();
}

std::shared_ptr<OnlineClient> OnlineClient::Instance() {
  Unreached();
}
std::int32_t ServerSession::SendRequest(std::string_view, const protocol::Message&, ResultHandler,
                                        std::any, float) {
  Unreached();
}
RaidClient::RaidClient() = default;
RaidClient::~RaidClient() = default;
RaidClient& RaidClient::Instance() {
  static RaidClient client;
  return client;
}
std::optional<std::int64_t> RaidClient::TimeOf(const std::shared_ptr<const protocol::Timestamp>&) { return {}; }
void RaidClient::ApplyBattleInfo(BattlePtr, std::optional<std::int64_t>) {}

}  // namespace riposte
