/*
 * Keeps the raid's participants as records keyed by player id, and shows them as rows sorted by
 * damage. The setters change a record and mark the panel dirty; RefreshIfDirty then sorts the
 * records, assigns places and rewards, fills the rows again and scrolls to the player's own. A row
 * shares its record with the entries and reads the place, reward and threshold from it, so places
 * have to be assigned before rows are filled. A row also asks for its player's clan, whose emblem
 * arrives later through a callback.
 */
#include "online/raids/raid_player_list.h"

#include <algorithm>
#include <utility>

#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "device/resources.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_utils.h"
#include "online/online_players.h"
#include "online/profile_sync.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/session/request_result.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "protocol/clan_messages.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/number_text.h"
#include "ui/text/server_text.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

namespace rn = raid_row_names;
using protocol::PlayerStatus;
using protocol::RaidPlayerStatus;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Shown only with a picture: a missing one draws nothing rather than a blank square.
void ShowImage(const engine::Ref<engine::Image>& image, const std::string& path) {
  // An empty path leaves the old sprite on the image but hides its object, so the same call both
  // shows and clears a picture.
  if (!image) return;
  if (!path.empty()) {
    if (auto* resolution = dynamic_cast<ResolutionImage*>(image.get())) {
      resolution->SetPath(path);
    } else {
      image->set_sprite(device::Resources::Load<engine::Sprite>(path));
    }
  }
  image->gameObject()->SetActive(!path.empty() && image->sprite());
}

void SetImageAlpha(const engine::Ref<engine::Image>& image, float alpha) {
  if (!image) return;
  engine::Color colour = image->color();
  colour.a = alpha;
  image->set_color(colour);
}

// Rows are filled again on every rebuild, so the old listeners go first. Without that, a row
// filled three times would run its handler three times per press.
void Rewire(const engine::Ref<engine::Button>& button, RaidPlayerRow* row, void (RaidPlayerRow::*handler)()) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(row, handler);
}

// The first of the player's badge pair. Without the season service it is an empty path, which
// ShowImage turns into a hidden badge.
std::string RaidPlayerListBadgeOf(std::int64_t playerId) {
  const auto seasons = OnlineServices::Current().Seasons();
  return seasons ? seasons->GetTierBadgePair(playerId)[0] : std::string();
}

}  // namespace

// ---- row ----

std::int64_t RaidPlayerRow::PlayerId() const {
  return record_ && record_->player ? record_->player->get_player_id() : 0;
}

protocol::RaidPlayerStatus RaidPlayerRow::Status() const {
  return record_ ? record_->raidStatus : RaidPlayerStatus::IN_RAID;
}

float RaidPlayerRow::Alpha() const { return group ? group->alpha() : 1.0f; }

bool RaidPlayerRow::Busy() const { return context_ && context_->IsBusy(); }

// Runs for a new row and again on each rebuild, so it has to undo whatever the previous fill left
// behind. A null record, or one without a player, leaves an active row with its two hint buttons
// unwired and the rest of its contents untouched.
void RaidPlayerRow::Fill(std::shared_ptr<RaidParticipant> record, RaidPlayerListPanel* context) {
  context_ = context;
  gameObject()->SetActive(true);
  if (rewardButton) rewardButton->onClick().RemoveAllListeners();
  if (damageButton) damageButton->onClick().RemoveAllListeners();
  // Full opacity comes back before ShowPresence, which lowers it only for a player out of the
  // raid. Without this a row would stay dim after its player returned.
  SetAlpha(1.0f);
  rewardPath_.clear();
  record_ = std::move(record);
  if (!record_ || !record_->player) return;
  const protocol::ShortPlayer& player = *record_->player;
  if (ownHighlight) {
    ShowImage(ownHighlight, record_->isMe ? rn::kOwnHighlight : "");
    // A glow under the row's texts, never over them.
    ownHighlight->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.16f));
  }
  ShowImage(badgeImage, RaidPlayerListBadgeOf(player.get_player_id()));
  std::int32_t dan = player.get_dan();
  // The player cache's dan wins over the one in the record; the record's own value serves when
  // there is no cache or the player is not in it.
  if (const auto cache = OnlinePlayers::Current()) {
    if (const auto cached = cache->Find(player.get_player_id())) dan = cached->get_dan();
  }
  SetText(danLabel, engine::FormatInt(dan));
  // The server's name as it stands: never looked up as an alias.
  name_ = player.get_display_name().value_or(player.get_nickname().value_or(""));
  if (nameLabel) ServerText::Show(*nameLabel, name_);
  Rewire(profileButton, this, &RaidPlayerRow::OnProfile);
  // A negative place gives an empty label.
  SetText(placeLabel, record_->place >= 0 ? engine::FormatInt(record_->place) : "");
  ShowPresence();
  ShowDamage();
  ShowReward();
  // The reward button: only a shown reward has one; below the qualifying damage no place.
  const bool above = record_->damage > record_->damageThreshold;
  // ShowReward returns early for a record without a reward and leaves the image as it was, so a
  // picture from an earlier fill is hidden here.
  if (rewardImage) rewardImage->gameObject()->SetActive(!rewardPath_.empty() && rewardImage->sprite());
  if (!rewardPath_.empty()) Rewire(rewardButton, this, &RaidPlayerRow::OnDamageHint);
  // Replaces the place written above. The damage must exceed the threshold: with a threshold of
  // 1000, a damage of 1000 gets the placeholder and a half-transparent reward, while 1001 keeps
  // its place.
  if (!above) SetText(placeLabel, rn::kUnrewardedPlace);
  SetImageAlpha(rewardImage, above ? 1.0f : 0.5f);
  const std::int64_t clanId = player.get_clan_id();
  // Every reorder fills the row again: its clan is asked for once, and again only when it changes.
  if (clanId >= 1 && clanId != askedClan_) {
    if (const auto clans = ClanManager::Current()) {
      // Noted before the request goes out, so a refill while the answer is still pending does not
      // ask again.
      askedClan_ = clanId;
      ++clanRequests_;
      // The answer may come after this call has returned, so the callback holds a Ref and tests it
      // instead of relying on the bare pointer.
      engine::Ref<RaidPlayerRow> self(this);
      clans->TryRequestClanInfo(clanId, [self](const RequestResult& answer) {
        if (self) self->OnClanInfo(answer);
      });
    }
  }
}

void RaidPlayerRow::ShowPresence() {
  if (!record_) return;
  // Out of the raid outranks the player's own status: the icon goes and the whole row is dimmed,
  // whether the player is online or not.
  if (record_->raidStatus == RaidPlayerStatus::OUT_OF_RAID) {
    if (presenceIcon) presenceIcon->gameObject()->SetActive(false);
    SetAlpha(rn::kOutOfRaidAlpha);
    return;
  }
  const char* icon = nullptr;
  // Offline is decided by the player's status alone. Someone online or in a raid battle gets the
  // icon of the raid status instead, either waiting in the raid or playing a round.
  if (record_->playerStatus == PlayerStatus::OFFLINE) {
    icon = rn::kOfflineIcon;
  } else if (record_->playerStatus == PlayerStatus::ONLINE || record_->playerStatus == PlayerStatus::IN_RAID_BATTLE) {
    if (record_->raidStatus == RaidPlayerStatus::IN_RAID) icon = rn::kInRaidIcon;
    if (record_->raidStatus == RaidPlayerStatus::IN_RAID_ROUND) icon = rn::kInRoundIcon;
  }
  if (!icon) return;
  ShowImage(presenceIcon, icon);
  SetImageAlpha(presenceIcon, 1.0f);
}

void RaidPlayerRow::ShowDamage() {
  if (!record_) return;
  const NumberText::CompactMarks marks{rn::kDamageSeparator, rn::kThousands, rn::kMillions};
  SetText(damageLabel, NumberText::FormatCompact(static_cast<std::int64_t>(record_->damage), marks));
  // The colour counts a damage equal to the threshold; the reward asks for more.
  if (damageLabel) damageLabel->set_color(record_->damage >= record_->damageThreshold ? rn::kQualified : rn::kBelow);
  Rewire(damageButton, this, &RaidPlayerRow::OnDamageHint);
}

void RaidPlayerRow::ShowReward() {
  // Without a reward rewardPath_ stays empty, as Fill cleared it. Fill reads that afterwards to
  // hide the image and leave the reward button unwired.
  if (!record_ || !record_->reward.has_value()) return;
  rewardPath_ = rn::kRewardIcon;
  ShowImage(rewardImage, rewardPath_);
}

void RaidPlayerRow::SetAlpha(float alpha) {
  if (group) group->set_alpha(alpha);
}

void RaidPlayerRow::ShowHint() {
  if (!record_ || !hint) return;
  // Also hides a hint shown earlier once the damage has reached the threshold: at a threshold of
  // 1000 it shows for 999 and not for 1000.
  hint->SetActive(record_->damage < record_->damageThreshold);
}

void RaidPlayerRow::OnProfile() {
  if (Busy() || !record_ || !record_->player) return;
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(record_->player->get_player_id());
  SoundCues::PlayClick(1.0f);
}

void RaidPlayerRow::OnDamageHint() {
  if (Busy()) return;
  ShowHint();
}

// An answer without a clan leaves the emblem as it is. The first usable one clears the holder and
// creates the emblem; later ones only change the icon on it.
void RaidPlayerRow::OnClanInfo(const RequestResult& answer) {
  const auto clan = answer.GetPayload<protocol::Clan>();
  if (!clan || !emblemHolder) return;
  const protocol::ClanProfile* profile = clan->get_profile().get();
  const std::string icon = profile ? profile->get_icon().value_or("") : std::string();
  if (!emblem) {
    // Counting down keeps the remaining indexes valid even if a child leaves the holder as it is
    // destroyed.
    for (int i = emblemHolder->childCount() - 1; i >= 0; --i) {
      engine::Object::Destroy(emblemHolder->GetChild(i)->gameObject());
    }
    emblem = ClanUtils::CreateClanIcon(emblemHolder, icon, 0, 1.0f);
  } else {
    emblem->Set(icon, 0);
  }
}

std::string RaidPlayerRow::DumpState() const {
  if (!record_) return "empty";
  std::string out = "place=" + engine::FormatInt(record_->place) + " damage=" + engine::FormatInt(Damage());
  out += " status=" + engine::FormatInt(static_cast<int>(record_->raidStatus));
  if (record_->isMe) out += " own";
  if (!rewardPath_.empty()) out += " reward";
  return out;
}

// ---- entries ----

RaidPlayerEntries::Record RaidPlayerEntries::Make(const protocol::ShortPlayer& player) {
  // The record gets its own copy of the player, so it does not depend on how long the caller's
  // message lives.
  auto record = std::make_shared<RaidParticipant>(std::make_shared<protocol::ShortPlayer>(player));
  record->isMe = player.get_player_id() == RaidBattleInfoUtil::OwnPlayerId();
  return record;
}

// A second add of the same id is logged and refused, and the first record stays with its damage
// and status.
bool RaidPlayerEntries::Add(const protocol::ShortPlayer& player) {
  const std::int64_t id = player.get_player_id();
  if (records_.count(id)) {
    Log::Error("Raid player list: player " + engine::FormatInt(id) + " added twice");
    return false;
  }
  records_[id] = Make(player);
  ordered_.reset();
  return true;
}

// Puts a new record in place of any existing one. The ordered list has to be dropped with it, as
// it would still hold the old record.
void RaidPlayerEntries::Set(const protocol::ShortPlayer& player) {
  records_[player.get_player_id()] = Make(player);
  ordered_.reset();
}

void RaidPlayerEntries::Update(const protocol::ShortPlayer& player, bool logMissing) {
  const auto it = records_.find(player.get_player_id());
  if (it != records_.end()) {
    // The record object itself stays and only its player is exchanged, so a row holding this
    // record sees the change. Set would leave that row with a detached record until its next fill.
    it->second->Update(std::make_shared<protocol::ShortPlayer>(player));
    it->second->isMe = player.get_player_id() == RaidBattleInfoUtil::OwnPlayerId();
  } else {
    Set(player);
    if (logMissing) Log::Error("Raid player list: no record of player " + engine::FormatInt(player.get_player_id()));
  }
  ordered_.reset();
}

RaidPlayerEntries::Record RaidPlayerEntries::Get(std::int64_t playerId) const {
  const auto it = records_.find(playerId);
  return it == records_.end() ? nullptr : it->second;
}

// Builds the ordered list when it was dropped or when forced. A comparison sorts it even if it was
// already there; without one the present order stays, which after a fresh build is simply that of
// the records.
void RaidPlayerEntries::EnsureList(const Comparison& comparison, bool force) {
  if (!ordered_ || force) {
    ordered_.emplace();
    for (const auto& [id, record] : records_) ordered_->push_back(record);
  }
  if (comparison) {
    std::stable_sort(ordered_->begin(), ordered_->end(),
                     [&comparison](const Record& a, const Record& b) { return comparison(*a, *b) < 0; });
  }
}

// Does not sort by itself, so a caller who needs the damage order must have run EnsureList with a
// comparison since the last change. The reference points into the cached list and is good only
// until that list is dropped or rebuilt.
const std::vector<RaidPlayerEntries::Record>& RaidPlayerEntries::GetOrdered() {
  EnsureList(nullptr, false);
  return *ordered_;
}

RaidPlayerEntries::Record RaidPlayerEntries::GetAt(int index, const Comparison& comparison) {
  // Checked before the list is built; an index outside the records gives null.
  if (index < 0 || index >= Count()) return nullptr;
  EnsureList(comparison, false);
  return (*ordered_)[static_cast<std::size_t>(index)];
}

// ---- list ----

void RaidPlayerListPanel::Init() {
  // Boss 0 is only a starting value: the place rewards and the qualifying damage are looked up by
  // bossId, so it must be set after Init and before the first refresh.
  bossId = 0;
  if (!content) content = transform();
}

// Negative puts a first, and the larger damage leads: for a with 300 and b with 500 the difference
// is 200, the result 1, and b goes ahead.
int RaidPlayerListPanel::CompareEntries(const RaidParticipant& a, const RaidParticipant& b) {
  if (&a == &b) return 0;
  if (a.damage != b.damage) {
    const auto difference = static_cast<std::int64_t>(b.damage - a.damage);
    if (difference != 0) return difference < 0 ? -1 : 1;
    return 0;
  }
  // Among equal damages the own player leads. ScrollToOwn relies on this, since the shared place
  // then matches the own row's position.
  if (a.isMe) return -1;
  if (b.isMe) return 1;
  return 0;
}

// A place without an entry of its own takes the nearest entry above it in the ranking. With
// entries for 1, 4 and 10, place 6 gets the reward of 4 and place 12 that of 10. No damage means
// no reward, whatever the place.
const RaidPlaceReward* RaidPlayerListPanel::RewardFor(const std::map<std::int32_t, RaidPlaceReward>& table,
                                                      std::int32_t place, float damage) {
  if (damage <= 0.0f) return nullptr;
  const auto own = table.find(place);
  if (own != table.end()) return &own->second;
  // upper_bound finds the first entry past the place, so the one before it is the nearest smaller
  // key. If there is none before it, the place lies ahead of the whole table and gets nothing.
  auto below = table.upper_bound(place);
  if (below == table.begin()) return nullptr;
  --below;
  // An entry with key 0 does not stand in for later places; only an exact match returns it.
  return below->first != 0 ? &below->second : nullptr;
}

// Builds the row's objects in code and registers the row under its player id. The caller must make
// sure the player has no row yet, because the id is appended to order_ without a check.
engine::Ref<RaidPlayerRow> RaidPlayerListPanel::MakeRow(std::int64_t playerId) {
  using engine::GameObject;
  auto row = GameObject::CreateWith<engine::RectTransform>("Player" + engine::FormatInt(playerId),
                                                           content ? content : transform());
  auto rect = row->GetComponent<engine::RectTransform>();
  // Full width, anchored and pivoted at the top edge: Layout counts its offsets down from there.
  // The height is 4 units short of the row step, which leaves a gap between rows.
  rect->set_anchorMin({0.0f, 1.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_pivot({0.5f, 1.0f});
  rect->set_sizeDelta({0.0f, kRowHeight - 4.0f});
  row->AddComponent<engine::Image>()->set_color(engine::Color(0.06f, 0.08f, 0.13f, 1.0f));
  auto view = row->AddComponent<RaidPlayerRow>();
  view->group = row->AddComponent<engine::CanvasGroup>();
  const auto font = device::Resources::Load<engine::Font>(prefab_kit::kFontPath);
  // A part spans a fraction of the row's width at full height: 0.09 to 0.15 is the strip from 9%
  // to 15%.
  const auto part = [&](const char* name, float left, float right) {
    auto go = GameObject::CreateWith<engine::RectTransform>(name, row->transform());
    auto r = go->GetComponent<engine::RectTransform>();
    r->set_anchorMin({left, 0.0f});
    r->set_anchorMax({right, 1.0f});
    r->set_sizeDelta({0.0f, 0.0f});
    return go;
  };
  const auto label = [&](const char* name, float left, float right, engine::TextAnchor anchor, int size) {
    auto text = part(name, left, right)->AddComponent<engine::Text>();
    text->set_font(font);
    text->set_fontSize(size);
    text->set_color(engine::Color::white());
    text->set_alignment(anchor);
    text->set_raycastTarget(false);
    text->set_supportRichText(false);
    return text;
  };
  const auto icon = [&](const char* name, float left, float right) {
    auto go = part(name, left, right);
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({-6.0f, -6.0f});
    auto image = go->AddComponent<ResolutionImage>();
    image->set_preserveAspect(true);
    image->set_raycastTarget(false);
    // Starts hidden; ShowImage turns it on once there is a sprite.
    go->SetActive(false);
    return engine::Ref<engine::Image>(image.get());
  };
  // Created before the other parts, because later siblings are drawn over earlier ones. The next
  // two lines undo the icon's inset and fixed aspect so that it covers the whole row.
  view->ownHighlight = icon("Own", 0.0f, 1.0f);
  view->ownHighlight->GetComponent<engine::RectTransform>()->set_sizeDelta({0.0f, 0.0f});
  view->ownHighlight->set_preserveAspect(false);
  view->placeLabel = label("Place", 0.0f, 0.09f, engine::TextAnchor::MiddleCenter, 20);
  view->presenceIcon = icon("Presence", 0.09f, 0.15f);
  view->badgeImage = icon("Badge", 0.15f, 0.22f);
  view->danLabel = label("Dan", 0.22f, 0.29f, engine::TextAnchor::MiddleCenter, 18);
  view->emblemHolder = part("Emblem", 0.29f, 0.37f)->transform();
  // A button is pressed through a graphic of its own: the labels take no hits, so the name and
  // damage parts each carry a clear one.
  const auto pressable = [&](const char* name, float left, float right) {
    auto go = part(name, left, right);
    auto plate = go->AddComponent<engine::Image>();
    plate->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto button = go->AddComponent<engine::Button>();
    button->set_targetGraphic(plate);
    return std::make_pair(go, engine::Ref<engine::Button>(button.get()));
  };
  auto [name, profileButton] = pressable("Name", 0.37f, 0.70f);
  view->profileButton = profileButton;
  view->nameLabel = label("Label", 0.0f, 1.0f, engine::TextAnchor::MiddleLeft, 20);
  // The label was made under the row, so it is moved into its button's part. Passing false keeps
  // its local anchors, and 0 to 1 then spans that part instead of the row.
  view->nameLabel->transform()->SetParent(name->transform(), false);
  auto [damage, damageButton] = pressable("Damage", 0.70f, 0.88f);
  view->damageButton = damageButton;
  view->damageLabel = label("Label", 0.0f, 1.0f, engine::TextAnchor::MiddleRight, 20);
  view->damageLabel->transform()->SetParent(damage->transform(), false);
  view->rewardImage = icon("Reward", 0.89f, 1.0f);
  view->rewardButton = view->rewardImage->gameObject()->AddComponent<engine::Button>();
  auto hintObject = part("Hint", 0.0f, 0.015f);
  hintObject->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.4f, 0.3f, 1.0f));
  hintObject->SetActive(false);
  view->hint = hintObject;
  view->hintAnchor = hintObject->transform();
  rows_[playerId] = view;
  order_.push_back(playerId);
  return view;
}

void RaidPlayerListPanel::SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player) {
  // First, because SetDamage and SetStatus quietly skip a player without a record.
  AddOrUpdate(player);
  SetDamage(entry);
  SetStatus(player, entry.get_status());
}

void RaidPlayerListPanel::AddOrUpdate(const protocol::ShortPlayer& player) {
  const std::int64_t id = player.get_player_id();
  if (entries_.Contains(id)) {
    entries_.Update(player, true);
  } else if (entries_.Add(player)) {
    // Only a newly added player gets a row. This first fill comes before a place is assigned; the
    // dirty mark makes the next refresh fill it again with the final values.
    MakeRow(id)->Fill(entries_.Get(id), this);
  }
  dirty_ = true;
}

void RaidPlayerListPanel::SetStatus(const protocol::ShortPlayer& player, protocol::RaidPlayerStatus status) {
  const auto record = entries_.Get(player.get_player_id());
  if (!record) return;
  record->raidStatus = status;
  dirty_ = true;
}

void RaidPlayerListPanel::SetDamage(const protocol::RaidBattlePlayer& entry) {
  const auto record = entries_.Get(entry.get_player_id());
  if (!record) return;
  record->damage = static_cast<float>(entry.get_damage_done());
  dirty_ = true;
}

void RaidPlayerListPanel::UpdateShortPlayer(const protocol::ShortPlayer& player) {
  // Unlike AddOrUpdate, this does not let a new player into the list.
  if (!entries_.Contains(player.get_player_id())) return;
  entries_.Update(player, true);
  dirty_ = true;
}

void RaidPlayerListPanel::MarkAllOutOfRaid() {
  for (const auto& [id, record] : entries_.All()) record->raidStatus = RaidPlayerStatus::OUT_OF_RAID;
  dirty_ = true;
  // Shown at once: the screen's counts follow the statuses in the same call.
  RefreshIfDirty();
}

int RaidPlayerListPanel::CountInRound() const {
  int count = 0;
  for (const auto& [id, record] : entries_.All()) {
    if (record->raidStatus == RaidPlayerStatus::IN_RAID_ROUND) ++count;
  }
  return count;
}

void RaidPlayerListPanel::ShowHints() {
  hintsShown_ = true;
  for (const auto& [id, row] : rows_) {
    if (row && row->IsOwn()) row->ShowHint();
  }
}

void RaidPlayerListPanel::ScrollTo(int index, float seconds) {
  (void)seconds;
  if (rows_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(rows_.size()) - 1);
  scroll_ = static_cast<float>(index) * kRowHeight;
  Layout();
}

engine::Ref<RaidPlayerRow> RaidPlayerListPanel::FindRow(const protocol::ShortPlayer& player) const {
  return Find(player.get_player_id());
}

// Empty both for an unknown id and for a row whose reference no longer holds an object.
engine::Ref<RaidPlayerRow> RaidPlayerListPanel::Find(std::int64_t playerId) const {
  const auto it = rows_.find(playerId);
  if (it == rows_.end() || !it->second) return {};
  return it->second;
}

std::vector<engine::Ref<RaidPlayerRow>> RaidPlayerListPanel::Cards() const {
  std::vector<engine::Ref<RaidPlayerRow>> rows;
  for (const std::int64_t id : order_) {
    if (auto row = Find(id)) rows.push_back(row);
  }
  return rows;
}

// Several changes between two calls cost one rebuild.
void RaidPlayerListPanel::RefreshIfDirty() {
  if (!dirty_) return;
  Rebuild(true);
  dirty_ = false;
}

void RaidPlayerListPanel::Rebuild(bool sort) {
  // Forced, because a damage change alters a record without dropping the cached order.
  if (sort) entries_.EnsureList(&RaidPlayerListPanel::CompareEntries, true);
  // Has to follow the sort, which decides the places, and precede Fill, which shows them.
  AssignPlaces();
  order_.clear();
  int position = 0;
  for (const auto& record : entries_.GetOrdered()) {
    const std::int64_t id = record->player ? record->player->get_player_id() : 0;
    auto row = Find(id);
    // A record without a row is passed over and uses up no position, so the shown rows stay
    // contiguous.
    if (!row) continue;
    row->Fill(record, this);
    row->transform()->SetSiblingIndex(position++);
    order_.push_back(id);
  }
  ScrollToOwn();
}

// Expects the list sorted by damage, since ties are found by looking only at the record just
// before.
void RaidPlayerListPanel::AssignPlaces() {
  const auto table = RaidBattleInfoUtil::PlaceRewards(bossId);
  const float threshold = RaidBattleInfoUtil::QualifyingDamageOf(bossId);
  const RaidParticipant* previous = nullptr;
  std::int32_t i = 1;
  for (const auto& record : entries_.GetOrdered()) {
    // Equal damages share a place and the next one counts on from its position: 500, 300, 300, 100
    // give places 1, 2, 2, 4.
    const std::int32_t place = previous && previous->damage == record->damage ? previous->place : i;
    if (record->isMe) ownPlace_ = place;
    record->place = place;
    if (const RaidPlaceReward* reward = RewardFor(table, place, record->damage)) record->reward = *reward;
    record->damageThreshold = threshold;
    previous = record.get();
    ++i;
  }
}

void RaidPlayerListPanel::ScrollToOwn() {
  const auto rect = content ? engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(content.get()))
                            : engine::Ref<engine::RectTransform>();
  const float view = rect ? rect->rect().height : 0.0f;
  const float rows = static_cast<float>(order_.size()) * kRowHeight;
  // Scrolling needs a known view height and enough rows to fill it; otherwise the list stays at
  // the top.
  scrollEnabled_ = rows >= view && view > 0.0f;
  // Own place counts from 1; the first row sits at 0.
  const float target = scrollEnabled_ ? static_cast<float>(std::max(ownPlace_ - 1, 0)) * kRowHeight : 0.0f;
  // Stops where the last row meets the bottom of the view. With 10 rows and a view 4 rows high,
  // own place 9 asks for 8 rows but gets 6.
  scroll_ = scrollEnabled_ ? std::min(target, std::max(rows - view, 0.0f)) : 0.0f;
  Layout();
}

void RaidPlayerListPanel::Layout() {
  const auto rows = Cards();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (auto rect = rows[i]->gameObject()->GetComponent<engine::RectTransform>()) {
      // Offsets are negative downwards: at a scroll of two rows, row 2 sits at the top and row 0
      // two rows above it.
      rect->set_anchoredPosition({0.0f, scroll_ - static_cast<float>(i) * kRowHeight});
    }
  }
}

}  // namespace riposte
