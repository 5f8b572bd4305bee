/*
 * Keeps the last values given to the boss panel and the player list and writes them into labels,
 * bars and rows. The boss panel passes button presses on as events and recomputes its cool-down
 * label from a stored end time on each refresh. In the list, a new entry runs through SetPlayer,
 * which finds or makes the card, fills it and calls Layout; Layout sorts the cards, has RaidClient
 * work out the places and moves the rows. A change of name or status redraws its own row without a
 * new layout. Label writes test the reference first, so a panel without one of its labels still
 * keeps its values.
 */
#include "online/raids/raid_battle_panels.h"

#include <algorithm>
#include <utility>

#include "core/services/service_locator.h"
#include "core/sound/sound_cues.h"
#include "device/resources.h"
#include "online/profile_sync.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using protocol::RaidPlayerStatus;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Pads a value below ten: 7 gives "07", 42 stays "42". Clock passes 0 to 59.
std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + engine::FormatInt(value); }

// Minutes and seconds, "m:ss"; a negative time shows as 0.
std::string Clock(std::int64_t seconds) {
  // Without this, -5 % 60 would be -5 and the text would come out as "0:0-5".
  seconds = std::max<std::int64_t>(seconds, 0);
  // 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, so "2:05". Minutes are not split into hours.
  return engine::FormatInt(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

const engine::Color kOutOfRaid(0.75f, 0.75f, 0.75f, 1.0f);
const engine::Color kInRaid(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kInRound(1.0f, 0.85f, 0.35f, 1.0f);

}  // namespace

// ---- boss panel ----

void RaidBossPanel::Init() {
  // A repeated Init must not add the listeners again, or one tap would raise its event more than
  // once. The hiding below runs on each call.
  if (!hooked_) {
    if (fightButton) fightButton->onClick().AddListener(this, &RaidBossPanel::OnFight);
    if (exitButton) exitButton->onClick().AddListener(this, &RaidBossPanel::OnExit);
    hooked_ = true;
  }
  if (resultLabel) resultLabel->gameObject()->SetActive(false);
  if (coolDownLabel) coolDownLabel->gameObject()->SetActive(false);
}

void RaidBossPanel::OnFight() { FightPressed.Invoke(); }
void RaidBossPanel::OnExit() { ExitPressed.Invoke(); }

void RaidBossPanel::SetBoss(const protocol::RaidBoss& boss) {
  // A health below 0 is kept and shown as 0; the maximum is taken as sent.
  currentHp_ = std::max(boss.get_cur_hp(), 0);
  maxHp_ = boss.get_max_hp();
  SetText(healthLabel, Localization::Get(kHealthAlias, {engine::FormatInt(currentHp_), engine::FormatInt(maxHp_)}));
  if (healthFill) {
    // 250 of 1000 gives 0.25. A maximum of 0 gives an empty bar instead of a division by zero, and
    // health above the maximum stops at a full bar.
    const float share = maxHp_ > 0 ? std::clamp(static_cast<float>(currentHp_) / static_cast<float>(maxHp_), 0.0f, 1.0f)
                                   : 0.0f;
    // The right anchor is a fraction of the parent's width, so the fill follows the bar's size
    // without any pixel arithmetic.
    healthFill->set_anchorMax({share, 1.0f});
  }
}

void RaidBossPanel::SetTimeLeft(std::int64_t seconds) {
  // The raw value is kept for DumpState, even when negative; just the label is held at 0 by Clock.
  timeLeft_ = seconds;
  SetText(timeLabel, Localization::Get(kTimeAlias, {Clock(seconds)}));
}

void RaidBossPanel::ShowFightControls(bool show) {
  if (fightButton) fightButton->gameObject()->SetActive(show);
}

// Reads the button's own flag, so it stays true while a parent object is hidden. Without a button
// it is false.
bool RaidBossPanel::FightControlsShown() const { return fightButton && fightButton->gameObject()->activeSelf(); }

void RaidBossPanel::ShowResult(bool won) {
  // Asked again at every tick of an ended battle: the look is made once per result.
  const char* result = won ? "won" : "over";
  // result_ starts empty, so the first call always gets through. A change from "over" to "won"
  // does too.
  if (result_ == result) return;
  result_ = result;
  // The fight button goes while the exit button stays, so the player can still leave. From here on
  // the filled result_ also keeps RefreshCoolDown from showing its label again.
  ShowFightControls(false);
  if (resultLabel) {
    resultLabel->gameObject()->SetActive(true);
    resultLabel->set_text(Localization::Get(won ? kWonAlias : kOverAlias));
  }
  if (coolDownLabel) coolDownLabel->gameObject()->SetActive(false);
}

// Stores the end only; the label follows at the next RefreshCoolDown.
void RaidBossPanel::SetCoolDownEnd(std::int64_t serverMs) { coolDownEnd_ = serverMs; }

void RaidBossPanel::RefreshCoolDown(std::int64_t serverNowMs) {
  if (!coolDownLabel) return;
  const std::int64_t left = coolDownEnd_ - serverNowMs;
  // An end of 0 means no cool-down, and a result outranks one still running. With 500 ms left the
  // text below is made from (500 + 999) / 1000 = 1, shown as "0:01".
  const bool running = coolDownEnd_ > 0 && left > 0 && result_.empty();
  coolDownLabel->gameObject()->SetActive(running);
  // Whole seconds rounded up: "0:00" never shows while the cool-down still runs.
  if (running) coolDownLabel->set_text(Localization::Get(kCoolDownAlias, {Clock((left + 999) / 1000)}));
}

void RaidBossPanel::SetButtonsInteractable(bool interactable) {
  interactable_ = interactable;
  if (fightButton) fightButton->set_interactable(interactable);
  if (exitButton) exitButton->set_interactable(interactable);
}

void RaidBossPanel::SetPlayerCounts(int inRound, int total) {
  inRound_ = inRound;
  total_ = total;
  SetText(playersLabel, Localization::Get(kPlayersAlias, {engine::FormatInt(inRound), engine::FormatInt(total)}));
}

// A typical line is "boss hp=250/500 time=90 players=2/5 cooldown=0 fight"; "locked" and "result="
// are added only when they apply.
std::string RaidBossPanel::DumpState() const {
  std::string out = "boss hp=" + engine::FormatInt(currentHp_) + "/" + engine::FormatInt(maxHp_);
  out += " time=" + engine::FormatInt(timeLeft_);
  out += " players=" + engine::FormatInt(inRound_) + "/" + engine::FormatInt(total_);
  out += " cooldown=" + engine::FormatInt(coolDownEnd_);
  out += FightControlsShown() ? " fight" : " nofight";
  if (!interactable_) out += " locked";
  if (!result_.empty()) out += " result=" + result_;
  return out;
}

void RaidBossPanel::OnDestroy() {
  // The target and method must be the same pair that Init added, or the listener would stay
  // behind.
  if (fightButton) fightButton->onClick().RemoveListener(this, &RaidBossPanel::OnFight);
  if (exitButton) exitButton->onClick().RemoveListener(this, &RaidBossPanel::OnExit);
}

// ---- player card ----

void RaidPlayerRow::Fill(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player) {
  // The fields are set before the name update because that call ends in Show, which draws them all
  // at once. The place is left alone: it comes from the list's Layout.
  playerId_ = entry.get_player_id();
  damage_ = entry.get_damage_done();
  status_ = entry.get_status();
  UpdateShortPlayer(player);
}

void RaidPlayerRow::UpdateShortPlayer(const protocol::ShortPlayer& player) {
  // The server's name as it stands: never looked up as an alias.
  name_ = player.get_display_name().value_or(player.get_nickname().value_or(""));
  Show();
}

void RaidPlayerRow::OpenProfile() {
  // A row not filled yet has id 0, and a tap on it does nothing, not even the sound.
  if (playerId_ <= 0) return;
  if (const auto sync = ServiceLocator::ProfileSync()) sync->LoadPublicPlayer(playerId_);
  SoundCues::Play1(1.0f);
}

void RaidPlayerRow::Refresh(std::int32_t place) {
  place_ = place;
  Show();
}

void RaidPlayerRow::SetStatus(protocol::RaidPlayerStatus status) {
  status_ = status;
  Show();
}

void RaidPlayerRow::Show() {
  SetText(nameLabel, name_);
  SetText(damageLabel, engine::FormatInt(damage_));
  // Place 0 means not ranked yet and leaves the label blank.
  SetText(placeLabel, place_ > 0 ? engine::FormatInt(place_) : "");
  // A status other than OUT_OF_RAID and IN_RAID_ROUND gets the plain kInRaid colour.
  const engine::Color& colour = status_ == RaidPlayerStatus::OUT_OF_RAID ? kOutOfRaid
                                : status_ == RaidPlayerStatus::IN_RAID_ROUND ? kInRound
                                                                               : kInRaid;
  if (nameLabel) nameLabel->set_color(colour);
}

// ---- player list ----

void RaidPlayerListPanel::Init() {
  if (!content) content = transform();
}

engine::Ref<RaidPlayerRow> RaidPlayerListPanel::MakeCard(std::int64_t playerId) {
  auto row = engine::GameObject::CreateWith<engine::RectTransform>("Player" + engine::FormatInt(playerId),
                                                                   content ? content : transform());
  auto rect = row->GetComponent<engine::RectTransform>();
  // The row spans the parent's width and hangs from its top edge, so an anchored y of 0 is the
  // first row. Its height of 44 - 4 = 40 leaves a gap of 4 to the next one.
  rect->set_anchorMin({0.0f, 1.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_pivot({0.5f, 1.0f});
  rect->set_sizeDelta({0.0f, kRowHeight - 4.0f});
  auto background = row->AddComponent<engine::Image>();
  background->set_color(engine::Color(0.12f, 0.16f, 0.26f, 0.9f));
  auto card = row->AddComponent<RaidPlayerRow>();
  const auto font = device::Resources::Load<engine::Font>("fonts/Ui");
  // left and right are fractions of the row's width. The negative width delta makes the text 8
  // units narrower than its column, which keeps neighbouring columns apart.
  const auto label = [&](const char* name, float left, float right, engine::TextAnchor anchor) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, row->transform());
    auto r = go->GetComponent<engine::RectTransform>();
    r->set_anchorMin({left, 0.0f});
    r->set_anchorMax({right, 1.0f});
    r->set_sizeDelta({-8.0f, 0.0f});
    auto text = go->AddComponent<engine::Text>();
    text->set_font(font);
    text->set_fontSize(20);
    text->set_color(engine::Color::white());
    text->set_alignment(anchor);
    text->set_raycastTarget(false);
    return text;
  };
  card->placeLabel = label("Place", 0.0f, 0.12f, engine::TextAnchor::MiddleCenter);
  card->nameLabel = label("Name", 0.12f, 0.72f, engine::TextAnchor::MiddleLeft);
  card->damageLabel = label("Damage", 0.72f, 1.0f, engine::TextAnchor::MiddleRight);
  auto hintObject = engine::GameObject::CreateWith<engine::RectTransform>("Hint", row->transform());
  auto hintRect = hintObject->GetComponent<engine::RectTransform>();
  hintRect->set_anchorMin({0.0f, 0.0f});
  hintRect->set_anchorMax({0.02f, 1.0f});
  hintRect->set_sizeDelta({0.0f, 0.0f});
  hintObject->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.4f, 0.3f, 1.0f));
  // The strip stays hidden until ShowHints decides by the player's damage.
  hintObject->SetActive(false);
  card->hint = hintObject;
  // A tap on the row opens the player's public profile.
  auto tap = row->AddComponent<engine::Button>();
  tap->set_targetGraphic(background);
  tap->onClick().AddListener(card.get(), &RaidPlayerRow::OpenProfile);
  // SetPlayer comes here only when Find has no card for the id, so this replaces at most an empty
  // reference.
  cards_[playerId] = card;
  return card;
}

void RaidPlayerListPanel::SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player) {
  const std::int64_t id = entry.get_player_id();
  engine::Ref<RaidPlayerRow> card = Find(id);
  if (!card) card = MakeCard(id);
  // The list keeps its own copy, so MarkAllOutOfRaid can change the status without touching the
  // caller's entry.
  entries_[id] = std::make_shared<protocol::RaidBattlePlayer>(entry);
  card->Fill(entry, player);
  // Must follow Fill: a new card has neither id nor damage before it, and Layout ranks by both.
  Layout();
}

void RaidPlayerListPanel::AddOrUpdate(const protocol::ShortPlayer& player) {
  const std::int64_t id = player.get_player_id();
  // A player already listed keeps damage, status and place; only the name changes.
  if (Find(id)) {
    UpdateShortPlayer(player);
    return;
  }
  protocol::RaidBattlePlayer entry;
  entry.set_player_id(id);
  entry.set_status(RaidPlayerStatus::IN_RAID);
  SetPlayer(entry, player);
}

void RaidPlayerListPanel::UpdateShortPlayer(const protocol::ShortPlayer& player) {
  if (auto card = Find(player.get_player_id())) card->UpdateShortPlayer(player);
}

bool RaidPlayerListPanel::Contains(std::int64_t playerId) const { return static_cast<bool>(Find(playerId)); }

int RaidPlayerListPanel::CountInRound() const {
  int count = 0;
  for (const auto& [id, card] : cards_) {
    if (card && card->Status() == RaidPlayerStatus::IN_RAID_ROUND) ++count;
  }
  return count;
}

void RaidPlayerListPanel::MarkAllOutOfRaid() {
  // Entries and cards both hold a status and are changed together. No layout is needed, since the
  // order depends on damage alone.
  for (auto& [id, entry] : entries_) entry->set_status(RaidPlayerStatus::OUT_OF_RAID);
  for (const auto& [id, card] : cards_) {
    if (card) card->SetStatus(RaidPlayerStatus::OUT_OF_RAID);
  }
}

void RaidPlayerListPanel::ShowHints() {
  hintsShown_ = true;
  for (const auto& [id, card] : cards_) {
    // Also switches a hint off again when the player has dealt damage since the last call.
    if (card && card->hint) card->hint->SetActive(card->Damage() <= 0);
  }
}

void RaidPlayerListPanel::ScrollTo(int row, float seconds) {
  (void)seconds;
  // Row 3 gives 3 * 44 = 132, which Layout adds to each row's position, bringing row 3 to the top.
  // The move happens at once.
  scroll_ = static_cast<float>(std::max(row, 0)) * kRowHeight;
  Layout();
}

engine::Ref<RaidPlayerRow> RaidPlayerListPanel::Find(std::int64_t playerId) const {
  const auto it = cards_.find(playerId);
  if (it == cards_.end() || !it->second) return {};
  return it->second;
}

// Empty references are left out, so the result can be shorter than Count(). The map yields
// ascending ids: with damage 50 for ids 3 and 7 and 80 for id 9, the order is 9, 3, 7.
std::vector<engine::Ref<RaidPlayerRow>> RaidPlayerListPanel::Cards() const {
  std::vector<engine::Ref<RaidPlayerRow>> cards;
  for (const auto& [id, card] : cards_) {
    if (card) cards.push_back(card);
  }
  // Highest damage first; equal damage in the order of the ids, so the rows never swap at random.
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->Damage() > b->Damage(); });
  return cards;
}

void RaidPlayerListPanel::Layout() {
  dirty_ = false;
  // GetPlaces takes battle entries, so temporary ones are made from the cards. They keep the
  // sorted order, because places[i] is read below for cards[i].
  RaidClient::PlayerList players;
  std::vector<engine::Ref<RaidPlayerRow>> cards = Cards();
  for (const auto& card : cards) {
    auto entry = std::make_shared<protocol::RaidBattlePlayer>();
    entry->set_player_id(card->PlayerId());
    entry->set_damage_done(card->Damage());
    players.push_back(std::move(entry));
  }
  const std::vector<std::int32_t> places = RaidClient::GetPlaces(players);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i]->Refresh(places[i]);
    if (auto rect = cards[i]->gameObject()->GetComponent<engine::RectTransform>()) {
      // With no scroll, row 2 lies at 0 - 2 * 44 = -88, below the top edge.
      rect->set_anchoredPosition({0.0f, scroll_ - static_cast<float>(i) * kRowHeight});
    }
  }
}

void RaidPlayerListPanel::LateUpdate() {
  // However often MarkDirty was called during the frame, the rows are laid out once.
  if (dirty_) Layout();
}

}  // namespace riposte
