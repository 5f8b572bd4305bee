/*
 * Answers questions about the logged-in player from one shared server record, and writes local
 * changes back into that record or into tables kept beside it. Nearly all calls are static and
 * look up the current object first, so they fall back to a neutral value when there is none. A new
 * record enters through Apply, which compares it with the old one, swaps it in, reconciles the
 * tutorial step and then raises the change events. Currency and consumable edits reuse one merge
 * by name, and server variables are asked for, answered and set through one table of known keys.
 */
#include "online/player_state.h"

#include <algorithm>
#include <unordered_map>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "online/online_hosts.h"
#include "online/online_names.h"
#include "online/online_session.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/raid_messages.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "quests/feature_hints.h"
#include "quests/quest_hosts.h"

namespace riposte {
namespace {

using protocol::Command;

const std::string kEmpty;

// The held record's tracked currencies by name (a later entry of a name wins), viewing the
// record's own texts: the new-currency check of a whole list without copying a name.
using HeldAmounts = std::unordered_map<std::string_view, std::int32_t>;

// The keys point into the record's strings, so the result must be used up before that record is
// replaced or its list cleared; Apply and ApplyCountableItems both finish their checks first.
HeldAmounts TrackedAmounts(const protocol::Player& player) {
  HeldAmounts held;
  for (const auto& item : player.get_currencies()) {
    if (item && item->get_name() && PlayerState::IsTracked(*item->get_name())) {
      held[*item->get_name()] = item->get_value();
    }
  }
  return held;
}

// A tracked currency arriving above 0 that was absent or 0.
bool IsNewCurrency(const protocol::CountableItem& item, const HeldAmounts& held) {
  if (!item.get_name() || item.get_value() <= 0 || !PlayerState::IsTracked(*item.get_name())) {
    return false;
  }
  const auto it = held.find(*item.get_name());
  return it == held.end() || it->second == 0;
}

const protocol::CountableItem* FirstNamed(const PlayerState::Items& items, std::string_view name) {
  // The first entry wins here, while GetCurrencyTable lets the last one win: for a tracked name
  // listed with 3 and then 7, GetCurrency answers 3 and the table shows 7.
  for (const auto& item : items) {
    if (item && item->get_name() && *item->get_name() == name) return item.get();
  }
  return nullptr;
}

// Sets the first entry of the item's name to its value, else appends the item itself.
void MergeInto(PlayerState::Items& items, std::shared_ptr<protocol::CountableItem> item) {
  // An item without a name counts as having an empty one and so meets a held entry that has none.
  // The view points into the item, which is why it is moved from only after the search.
  const std::string_view name =
      item->get_name() ? std::string_view(*item->get_name()) : std::string_view();
  for (auto& held : items) {
    if (held && held->get_name().value_or("") == name) {
      held->set_value(item->get_value());
      return;
    }
  }
  items.push_back(std::move(item));
}

PlayerProfile* Profile() {
  return GameData::Profile().get();
}

}  // namespace

PlayerState::PlayerState(Sender sender) : sender_(std::move(sender)) {
  // The keys put in here decide which variables RequestServerVars asks for and SetVar accepts.
  serverVars_.emplace(FeatureHints::kServerVariable, std::string(kHintsDefault));
}

PlayerState::~PlayerState() = default;

PlayerState* PlayerState::Current() {
  return OnlineServices::Current().Player().get();
}

engine::Event<>& PlayerState::CurrenciesChanged() {
  // Never destroyed: hosts held in other statics leave it in their destructors at exit.
  static auto* event = new engine::Event<>();
  return *event;
}

engine::Event<const PlayerState::Items&>& PlayerState::ConsumablesChanged() {
  static auto* event = new engine::Event<const Items&>();
  return *event;
}

engine::Event<>& PlayerState::PlayerApplied() {
  static auto* event = new engine::Event<>();
  return *event;
}

protocol::ShortPlayer* PlayerState::Short() const {
  if (!player_ || !player_->get_public_player()) return nullptr;
  // The pointer is writable although the method is const, because constness does not pass through
  // the shared pointer; SetStatus and ClearClanId rely on that to edit the record.
  return player_->get_public_player()->get_short_player().get();
}

std::int32_t PlayerState::Send(std::string_view command, const protocol::Message& message,
                               ResultHandler answer, std::any state) {
  if (sender_) return sender_(command, message, std::move(answer), std::move(state));
  return OnlineClient::Instance()->SendRequest(command, message, std::move(answer),
                                               std::move(state));
}

// --- server input ---

void PlayerState::Apply(std::shared_ptr<protocol::Player> player) {
  PlayerState* self = Current();
  if (!self || !player) return;
  // Both comparisons need the old record, so they run before the swap. The first record of an
  // object has nothing to compare with and neither marks a currency nor asks for the rules.
  if (self->player_) {
    // Against the currencies still held, taken once for the whole list.
    const HeldAmounts held = TrackedAmounts(*self->player_);
    for (const auto& item : player->get_currencies()) {
      if (item && IsNewCurrency(*item, held)) self->MarkNewCurrency();
    }
    if (player->get_gems() != self->player_->get_gems()) RequestRulesRefresh();
  }
  self->player_ = std::move(player);
  // Needs the new record in place, and runs before the events so that their handlers find the
  // tutorial step already reconciled.
  SendTutorial(false);
  if (const auto& quests = self->player_->get_quests()) {
    if (const auto service = OnlineServices::Current().Quests()) service->Apply(quests);
  }
  CurrenciesChanged().Invoke();
  // A copy: a handler may apply again.
  const Items consumables = self->player_->get_consumables();
  ConsumablesChanged().Invoke(consumables);
  PlayerApplied().Invoke();
}

void PlayerState::Apply(const protocol::Player& player) {
  Apply(std::make_shared<protocol::Player>(player));
}

void PlayerState::ApplyLoggedInPlayer(const protocol::Player& player) {
  RequestServerVars();
  Apply(player);
  // The apply ends its tutorial check without a refresh when both sides hold the same step, so a
  // tutorial finished earlier is reported here.
  if (IsTutorialDone()) RefreshAfterTutorial();
}

void PlayerState::OnRaidPlayerFinished(const RequestResult& result) {
  if (!result.IsOk()) {
    Log::Error("The raid result was refused (" + engine::FormatInt(result.GetCode()) + ")");
    return;
  }
  const auto answer = result.GetPayload<protocol::RaidBattlePlayerFinishResponse>();
  if (!answer) return;
  Apply(answer->get_player());
  RaidClient::Instance().ApplyBattleInfo(answer->get_battle_info(), std::nullopt);
  RaidClient::SetResultPending(true);
}

// --- identity and rank ---

std::shared_ptr<const protocol::Player> PlayerState::GetRecord() {
  const PlayerState* self = Current();
  // Sharing ownership keeps the record alive for the caller across an apply, but it is then the
  // old one.
  return self ? self->player_ : nullptr;
}

std::shared_ptr<const protocol::PublicPlayer> PlayerState::GetPlayer() {
  const auto record = GetRecord();
  return record ? record->get_public_player() : nullptr;
}

const protocol::ShortPlayer* PlayerState::CurrentShort() {
  const PlayerState* self = Current();
  // A bare pointer into the record, valid only while that record is held, so it is read at once
  // and not stored.
  return self ? self->Short() : nullptr;
}

std::int64_t PlayerState::GetPlayerId() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  return shortPlayer ? shortPlayer->get_player_id() : 0;
}

std::string PlayerState::GetDisplayName() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  if (!shortPlayer) return {};
  // Only an absent name falls through to the nickname and then to empty text; a display name that
  // is present but empty is returned as it is.
  return shortPlayer->get_display_name().value_or(shortPlayer->get_nickname().value_or(""));
}

std::string PlayerState::GetNickname() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  if (!shortPlayer || !shortPlayer->get_nickname()) return {};
  const std::string& nickname = *shortPlayer->get_nickname();
  const std::size_t hash = nickname.find('#');
  return hash == std::string::npos ? std::string() : nickname.substr(hash);
}

std::int32_t PlayerState::GetDan() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  return shortPlayer ? shortPlayer->get_dan() : 1;
}

protocol::PlayerStatus PlayerState::GetStatus() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  if (!shortPlayer) return protocol::PlayerStatus::OFFLINE;
  // Any status but these two reads as offline, so a value stored by SetStatus may come back as
  // OFFLINE.
  switch (shortPlayer->get_status()) {
    case protocol::PlayerStatus::ONLINE:
    case protocol::PlayerStatus::IN_RAID_BATTLE:
      return shortPlayer->get_status();
    default:
      return protocol::PlayerStatus::OFFLINE;
  }
}

void PlayerState::SetStatus(protocol::PlayerStatus status) {
  const PlayerState* self = Current();
  if (protocol::ShortPlayer* shortPlayer = self ? self->Short() : nullptr)
    shortPlayer->set_status(status);
}

std::int64_t PlayerState::GetClanId() {
  const protocol::ShortPlayer* shortPlayer = CurrentShort();
  // Zero and negative ids both mean no clan and come out as 0, which lets IsInClan test for above
  // 0 alone.
  return shortPlayer && shortPlayer->get_clan_id() > 0 ? shortPlayer->get_clan_id() : 0;
}

void PlayerState::ClearClanId() {
  const PlayerState* self = Current();
  protocol::ShortPlayer* shortPlayer = self ? self->Short() : nullptr;
  if (shortPlayer && shortPlayer->get_clan_id() > 0) shortPlayer->set_clan_id(0);
}

bool PlayerState::IsInClan() {
  return GetClanId() > 0;
}

std::int64_t PlayerState::GetGems() {
  const auto record = GetRecord();
  return record ? record->get_gems() : -1;
}

void PlayerState::SetGems(std::int64_t gems) {
  PlayerState* self = Current();
  // The amount is narrowed to 32 bits. No event is raised and no rules are asked for, and since
  // Apply compares with this value, setting 500 here and then applying a record with 500 gems asks
  // for none either.
  if (self && self->player_) self->player_->set_gems(static_cast<std::int32_t>(gems));
}

std::int64_t PlayerState::GetPrevLeagueId() {
  const auto record = GetRecord();
  return record ? record->get_prev_league_id() : 0;
}

void PlayerState::SetPrevLeagueId(std::int64_t id) {
  PlayerState* self = Current();
  if (self && self->player_) self->player_->set_prev_league_id(id);
}

std::int32_t PlayerState::GetPrevLeaderboardPlace() {
  const auto pub = GetPlayer();
  return pub && pub->get_prev_leaderboard_place() > 0 ? pub->get_prev_leaderboard_place() : 0;
}

std::int32_t PlayerState::GetPrevSeasonId() {
  const PlayerState* self = Current();
  // Held beside the record, so an apply leaves it alone, while the previous league id comes with
  // each record.
  return self ? self->prevSeasonId_ : -1;
}

void PlayerState::SetPrevSeasonId(std::int32_t id) {
  if (PlayerState* self = Current()) self->prevSeasonId_ = id;
}

std::int32_t PlayerState::LeagueRating() {
  const PlayerState* self = Current();
  return self ? self->leagueRating_ : 0;
}

void PlayerState::SetLeagueRating(std::int32_t rating) {
  if (PlayerState* self = Current()) self->leagueRating_ = rating;
}

std::optional<std::int64_t> PlayerState::GetLastRaidBattleId() {
  const auto record = GetRecord();
  if (!record || !record->get_last_battle_id()) return std::nullopt;
  return record->get_last_battle_id()->get_value();
}

void PlayerState::SetLastRaidBattleId(std::int64_t id) {
  PlayerState* self = Current();
  // Changes an id the record already has and never creates one: after ClearLastRaidBattleId this
  // does nothing until the record holds one again.
  if (self && self->player_ && self->player_->get_last_battle_id())
    self->player_->get_last_battle_id()->set_value(id);
}

void PlayerState::ClearLastRaidBattleId() {
  PlayerState* self = Current();
  if (self && self->player_) self->player_->set_last_battle_id(nullptr);
}

bool PlayerState::HasPermission(std::uint32_t mask) {
  const auto record = GetRecord();
  if (!record || record->get_permissions() <= 0) return false;
  // All bits must match: permissions 6 pass mask 2 but fail mask 3, since 6 & 3 is 2. The
  // comparison above 0 shuts out a negative value before it is turned unsigned, where its high
  // bits would look granted.
  return (static_cast<std::uint32_t>(record->get_permissions()) & mask) == mask;
}

bool PlayerState::HasReceivedGift(std::string_view name) {
  const auto record = GetRecord();
  if (!record) return false;
  const auto& gifts = record->get_received_gifts();
  return std::find(gifts.begin(), gifts.end(), name) != gifts.end();
}

std::int64_t PlayerState::GetMute(protocol::ChatMessageType type) {
  const auto record = GetRecord();
  if (!record) return 0;
  for (const auto& mute : record->get_mute_info()) {
    if (mute && mute->get_type() == type) return mute->get_millis();
  }
  return 0;
}

std::int64_t PlayerState::BanUntil() {
  const PlayerState* self = Current();
  return self ? self->banUntil_ : 0;
}

void PlayerState::SetBanUntil(std::int64_t seconds) {
  if (PlayerState* self = Current()) self->banUntil_ = seconds;
}

// --- currencies ---

bool PlayerState::IsTracked(std::string_view name) {
  return name.find(online_names::kFlaggedMarker) != std::string_view::npos;
}

std::int64_t PlayerState::GetCurrency(std::string_view name) {
  const PlayerState* self = Current();
  if (!self) return 0;
  if (!self->player_) {
    // Before the first record the amounts set by SetCurrency answer instead; they are kept apart
    // and are not copied into a record that arrives later.
    for (const auto& [key, amount] : self->offline_) {
      if (key == name) return amount;
    }
    return 0;
  }
  const protocol::CountableItem* item = FirstNamed(self->player_->get_currencies(), name);
  return item ? item->get_value() : 0;
}

PlayerState::CurrencyTable PlayerState::GetCurrencyTable() {
  const PlayerState* self = Current();
  if (!self) return {};
  if (!self->player_) return self->offline_;
  CurrencyTable table;
  for (const auto& item : self->player_->get_currencies()) {
    if (!item || !item->get_name() || !IsTracked(*item->get_name())) continue;
    const std::string& name = *item->get_name();
    // A repeated name updates its first row, so the order stays that of first appearance: a 1, b
    // 2, a 5 becomes a 5, b 2.
    auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
    if (it == table.end()) {
      table.emplace_back(name, item->get_value());
    } else {
      it->second = item->get_value();
    }
  }
  return table;
}

std::int64_t PlayerState::GetAmount(std::string_view name) {
  const auto content = GameContent::Service();
  if (content && content->FindItem(name)) return GetConsumable(name);
  return GetCurrency(name);
}

void PlayerState::DetectNewCurrency(const protocol::CountableItem& item,
                                    const CurrencyTable& held) {
  if (!item.get_name() || !IsTracked(*item.get_name()) || item.get_value() <= 0) return;
  for (const auto& [name, amount] : held) {
    if (name == *item.get_name() && amount != 0) return;
  }
  MarkNewCurrency();
}

void PlayerState::ApplyCurrency(const protocol::CountableItem& item) {
  // Runs the check alone: the amount is not stored and no event is raised; storing it is left to a
  // merge or an apply.
  if (PlayerState* self = Current()) self->DetectNewCurrency(item, GetCurrencyTable());
}

void PlayerState::ApplyCountableItems(const protocol::CountableItems& items) {
  PlayerState* self = Current();
  if (!self || !self->player_) return;
  // Taken before the list is cleared, as afterwards every tracked currency above 0 would look new.
  const HeldAmounts held = TrackedAmounts(*self->player_);
  for (const auto& item : items.get_values()) {
    if (item && IsNewCurrency(*item, held)) self->MarkNewCurrency();
  }
  auto& currencies = self->player_->get_currencies();
  currencies.clear();
  for (const auto& item : items.get_values()) {
    // The record takes the same objects as the message, not copies, so a later merge writes into
    // both. Empty entries are dropped.
    if (item) currencies.push_back(item);
  }
  CurrenciesChanged().Invoke();
}

void PlayerState::MergeCurrencies(std::shared_ptr<protocol::CountableItem> item) {
  PlayerState* self = Current();
  if (!self || !self->player_ || !item) return;
  // The check comes before the merge, which would otherwise make the incoming amount the held one
  // and hide the arrival.
  self->DetectNewCurrency(*item, GetCurrencyTable());
  MergeInto(self->player_->get_currencies(), std::move(item));
  CurrenciesChanged().Invoke();
}

void PlayerState::SetCurrency(const std::string& name, std::int32_t amount) {
  PlayerState* self = Current();
  if (!self) return;
  if (self->player_) {
    auto item = std::make_shared<protocol::CountableItem>();
    item->set_name(name);
    item->set_value(amount);
    MergeCurrencies(std::move(item));
    return;
  }
  auto& table = self->offline_;
  auto it =
      std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
  // Read before the table changes, since emplace_back may move the entries and leave the iterator
  // dangling.
  const std::int32_t before = it == table.end() ? 0 : it->second;
  if (it == table.end()) {
    table.emplace_back(name, amount);
  } else {
    it->second = amount;
  }
  if (before <= 0 && amount > 0 && IsTracked(name)) self->MarkNewCurrency();
  CurrenciesChanged().Invoke();
}

void PlayerState::ClearCurrencies() {
  PlayerState* self = Current();
  if (!self) return;
  self->offline_.clear();
  if (self->player_) self->player_->get_currencies().clear();
  // Only this run's flag falls: the profile's stays, so NewCurrencyFlag can still answer true
  // after a clear.
  self->newCurrency_ = false;
  CurrenciesChanged().Invoke();
}

void PlayerState::MarkNewCurrency() {
  newCurrency_ = true;
  if (const auto& profile = GameData::Profile()) profile->SetNewCurrencyFlag(true);
}

bool PlayerState::NewCurrencyFlag() {
  const PlayerState* self = Current();
  if (self && self->newCurrency_) return true;
  // A badge of an earlier run, not looked at yet.
  const auto& profile = GameData::Profile();
  return profile && profile->GetNewCurrencyFlag();
}

void PlayerState::SetNewCurrencyFlag(bool on) {
  // Both places are written because NewCurrencyFlag answers true when either holds the flag.
  if (PlayerState* self = Current()) self->newCurrency_ = on;
  if (const auto& profile = GameData::Profile()) profile->SetNewCurrencyFlag(on);
}

// --- consumables ---

std::int64_t PlayerState::GetConsumable(std::string_view name) {
  const auto record = GetRecord();
  const protocol::CountableItem* item =
      record ? FirstNamed(record->get_consumables(), name) : nullptr;
  return item ? item->get_value() : 0;
}

std::int32_t PlayerState::GetConsumableCount() {
  const auto record = GetRecord();
  return record ? static_cast<std::int32_t>(record->get_consumables().size()) : 0;
}

PlayerState::Items PlayerState::GetConsumables() {
  const auto record = GetRecord();
  // A copy of the list but not of its items: their amounts still change when SetConsumable or
  // ClearConsumables writes to them.
  return record ? record->get_consumables() : Items();
}

void PlayerState::SetConsumable(std::shared_ptr<protocol::CountableItem> item) {
  PlayerState* self = Current();
  if (!self || !self->player_ || !item) return;
  MergeInto(self->player_->get_consumables(), std::move(item));
  const Items consumables = self->player_->get_consumables();
  ConsumablesChanged().Invoke(consumables);
}

std::shared_ptr<const protocol::CountableItem> PlayerState::FindUsablePotion() {
  const auto record = GetRecord();
  if (!record) return nullptr;
  const auto content = GameContent::Service();
  for (const auto& item : record->get_consumables()) {
    if (!item || !item->get_name() || item->get_value() <= 0 || !content) continue;
    const ItemIndexEntry* entry = content->FindItem(*item->get_name());
    if (entry && entry->type == online_names::kConsumableKinds[0]) return item;
  }
  return nullptr;
}

void PlayerState::ClearConsumables() {
  PlayerState* self = Current();
  if (!self || !self->player_) return;
  for (const auto& item : self->player_->get_consumables()) {
    // The entries stay with amount 0, so GetConsumableCount does not drop, and ConsumablesChanged
    // is not raised.
    if (item) item->set_value(0);
  }
}

const std::string& PlayerState::GetChosenConsumable(int slot) {
  const PlayerState* self = Current();
  // Slots run from 0 to 2; anything else reads as empty here and is ignored by the setter. The
  // reference points at the live slot and shows later changes to it.
  if (!self || slot < 0 || slot > 2) return kEmpty;
  return self->chosen_[static_cast<std::size_t>(slot)];
}

void PlayerState::SetChosenConsumable(int slot, std::string name, bool persist) {
  PlayerState* self = Current();
  if (!self || slot < 0 || slot > 2) return;
  // Written before the store, because the profile reads all three choices back from this object
  // when it saves.
  self->chosen_[static_cast<std::size_t>(slot)] = std::move(name);
  if (persist) StoreChosenConsumables();
}

void PlayerState::StoreChosenConsumables() {
  // Without a profile nothing is stored; the profile asks for the three when it saves.
  if (PlayerProfile* profile = Profile()) profile->StoreContentChoices();
}

std::array<std::string, 3> PlayerState::GetSelections() {
  const PlayerState* self = Current();
  return self ? self->chosen_ : std::array<std::string, 3>();
}

void PlayerState::SetSelections(const std::array<std::string, 3>& selections) {
  if (PlayerState* self = Current()) self->chosen_ = selections;
}

const std::string& PlayerState::GetRoundPotion() {
  const PlayerState* self = Current();
  return self ? self->roundPotion_ : kEmpty;
}

void PlayerState::SetRoundPotion(std::string name) {
  if (PlayerState* self = Current()) self->roundPotion_ = std::move(name);
}

// --- tutorial and server variables ---

bool PlayerState::IsTutorialDone() {
  const auto record = GetRecord();
  if (!record) return false;
  // A skipped tutorial counts as finished, its hint with it.
  PlayerProfile* profile = Profile();
  if (profile && profile->GetOptions().IsSkipped()) return true;
  return record->get_tutorial() == kTutorialDone && FeatureHints::IsShown(1);
}

void PlayerState::SendTutorial(bool force) {
  PlayerState* self = Current();
  PlayerProfile* profile = Profile();
  if (!self || !profile || !self->player_) return;
  ProfileSettings& options = profile->GetOptions();
  const int local = options.GetTutorialState();
  const std::int32_t server = self->player_->get_tutorial();
  // With the profile at 20 and the server at 30 the profile moves up to 30 and nothing is sent; at
  // 30 against 20 the code goes on and sends 30. A server step of 0 or below, or force, skips the
  // comparison, so the local step goes on even when both are equal.
  if (!force && server > 0) {
    if (server == local) return;
    if (server > local) {
      // Never backwards: the local step only follows the server's up.
      options.AdvanceTutorialState(server);
      return;
    }
  }
  // The record takes the step without waiting for an answer, so that the refresh below judges the
  // tutorial by the new step.
  self->player_->set_tutorial(local);
  // With the switch off nothing is sent, yet the record has changed and a finished tutorial is
  // still reported.
  if (!QuestHosts::Current().featureHints->ServerSyncSwitch()) {
    RefreshAfterTutorial();
    return;
  }
  protocol::Int64 step;
  // A negative step goes out as 0, while the record keeps it as it was.
  step.set_value(local < 0 ? 0 : local);
  self->Send(Command::SetTutorial, step);
  RefreshAfterTutorial();
}

void PlayerState::RefreshAfterTutorial() {
  if (!IsTutorialDone()) return;
  if (ScreenManager* manager = ScreenManager::Existing()) manager->OnTutorialDone();
}

void PlayerState::RequestServerVars() {
  PlayerState* self = Current();
  if (!self) return;
  std::vector<std::string> keys;
  // The keys are copied first, so the sends do not walk the table that OnServerVar writes to.
  for (const auto& [key, value] : self->serverVars_) keys.push_back(key);
  for (const std::string& key : keys) {
    protocol::Str request;
    request.set_value(key);
    // The key travels as user state because the answer is read for the value alone; OnServerVar
    // needs it to know which variable it got.
    self->Send(
        Command::GetPlayerVar, request, [](const RequestResult& result) { OnServerVar(result); },
        key);
  }
}

void PlayerState::OnServerVar(const RequestResult& result) {
  PlayerState* self = Current();
  if (!self || !result.IsOk()) return;
  // The pointer form gives null instead of throwing when the state is absent or of another type.
  const std::string* key = std::any_cast<std::string>(&result.GetUserState());
  const auto payload = result.GetPayload<protocol::Str>();
  if (!key || key->empty() || !payload) return;
  const std::string value = payload->get_value().value_or("");
  self->serverVars_[*key] = value;
  PlayerProfile* profile = Profile();
  if (!profile || *key != FeatureHints::kServerVariable) return;
  // Taken before the new mask goes in, since a shown hint is part of what IsTutorialDone tests;
  // only a tutorial not yet done before the answer leads to a refresh.
  const bool wasDone = IsTutorialDone();
  std::int32_t mask = 0;
  // Text that is no integer counts as mask 0, whatever the failed parse left behind.
  if (!engine::TryParseInt32(value, engine::NumberStyles::Integer, mask)) mask = 0;
  QuestHosts::Current().featureHints->SetMask(mask);
  if (!wasDone) RefreshAfterTutorial();
}

std::int32_t PlayerState::SetVar(const std::string& key, const std::string& value) {
  Log::Info("Server variable " + key + " = " + value);
  PlayerState* self = Current();
  if (!self || !self->player_) return 0;
  const auto it = self->serverVars_.find(key);
  if (it == self->serverVars_.end()) {
    Log::Error("Server variable " + key + " is not one the game keeps: not sent");
    return 0;
  }
  if (it->second == value) return 0;
  // The table takes the value before the request goes out, so GetVar answers it at once.
  it->second = value;
  protocol::SetVar request;
  request.set_key(key);
  request.set_val(value);
  return self->Send(Command::SetPlayerVar, request);
}

std::optional<std::string> PlayerState::GetVar(std::string_view key) {
  const PlayerState* self = Current();
  if (!self) return std::nullopt;
  const auto it = self->serverVars_.find(key);
  if (it == self->serverVars_.end()) return std::nullopt;
  return it->second;
}

bool PlayerState::TryGetVarFloat(std::string_view key, float& value) {
  value = 0.0f;
  const std::optional<std::string> text = GetVar(key);
  return text && engine::TryParseFloat(*text, engine::NumberStyles::Float, value);
}

void PlayerState::RequestRulesRefresh() {
  OnlineHost::Current().RequestRulesRefresh();
}

// --- stored clan values ---

PlayerState::StoredClan& PlayerState::Clan() {
  // Read when first asked: the storage reads its file once, after the runner has set the home.
  if (!clan_.loaded) {
    clan_.loaded = true;
    UserStorage& storage = GameData::Instance().GetUserStorage();
    clan_.name = storage.GetClanName();
    clan_.role = storage.GetClanRole();
    clan_.raidFlag = storage.GetClanFlag();
  }
  return clan_;
}

std::string PlayerState::GetStoredClanName() {
  PlayerState* self = Current();
  return self ? self->Clan().name : std::string();
}

void PlayerState::SetStoredClanName(std::string name, bool persist) {
  PlayerState* self = Current();
  if (!self) return;
  // Clan() loads the stored values first. Without that, a name set with persist off would be
  // overwritten by the stored one at the first read.
  self->Clan().name = std::move(name);
  if (persist) GameData::Instance().GetUserStorage().SetClanName(self->clan_.name);
}

std::int32_t PlayerState::GetStoredClanRole() {
  PlayerState* self = Current();
  return self ? self->Clan().role : kNoviceRole;
}

void PlayerState::SetStoredClanRole(std::int32_t role, bool persist) {
  PlayerState* self = Current();
  if (!self) return;
  self->Clan().role = role;
  if (persist) GameData::Instance().GetUserStorage().SetClanRole(role);
}

bool PlayerState::GetStoredRaidFlag() {
  PlayerState* self = Current();
  return self && self->Clan().raidFlag;
}

void PlayerState::SetStoredRaidFlag(bool flag, bool persist) {
  PlayerState* self = Current();
  if (!self) return;
  self->Clan().raidFlag = flag;
  if (persist) GameData::Instance().GetUserStorage().SetClanFlag(flag);
}

void PlayerState::ResetStoredClan() {
  SetStoredClanName(std::string(), true);
  // The raid flag is not part of the reset and keeps its value.
  SetStoredClanRole(kNoviceRole, true);
}

int PlayerStateHints::GetTutorialState() {
  PlayerProfile* profile = Profile();
  return profile ? profile->GetOptions().GetTutorialState() : -1;
}

void PlayerStateHints::SendPlayerVariable(const std::string& key, std::int32_t value) {
  // Goes through SetVar, so nothing is sent without a record, for a key the table lacks or for a
  // value equal to the held text: the number 6 is compared as "6".
  PlayerState::SetVar(key, engine::FormatInt(value));
}

}  // namespace riposte
