/*
 * Fills the pages that follow a raid battle (boss wait, damage, reward, loot, message and
 * battle-over) and builds their prefabs in code. A builder lays out a page with default texts and
 * stores the labels and button in the page's fields; the page's Fill then wires the button and
 * puts real values over the defaults. The boss page has no button and ends on a timer, which calls
 * the same handler as a press on the other pages. Prefabs must be registered before a page is made
 * from them, and the reward rows before the reward page is built.
 */
#include "online/raids/raid_result_pages.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/sound/sound_facade.h"
#include "fight_view/reward_panels.h"
#include "foundation/random/random_utils.h"
#include "online/online_session.h"
#include "online/quests/daily_quest_reward_page.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rules/raid_round_report.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/ui_palette.h"

namespace riposte {

namespace bp = prefab_kit;

namespace {

// Takes the place text first and the place number second, as RewardPage::Fill passes them.
constexpr const char* kPlaceFormatAlias = "raid.result.place_format";
constexpr const char* kTotalAlias = "raid.result.total";
constexpr const char* kBaseDamageAlias = "raid.result.base_damage";
constexpr const char* kMissileDamageAlias = "raid.result.missile_damage";
constexpr const char* kTotalDamageAlias = "raid.result.total_damage";
constexpr const char* kDamageRejectedAlias = "raid.result.damage_rejected";
constexpr const char* kContinueAlias = "raid.result.continue";

}  // namespace

// ---- the base ----

void ResultPage::WireButton() {
  // Fill may run more than once on a page; without the flag each run would add a listener and one
  // press would call OnButton several times. A page without a button stays unwired, so a later
  // Fill can still wire one.
  if (!button || wired_) return;
  button->onClick().AddListener(this, &ResultPage::OnButton);
  wired_ = true;
}

// ---- boss page ----

void RaidBossPage::Fill(const protocol::RaidBattleInfo* battle) {
  // The cycle is the bare text followed by the same text with each suffix. The list is assigned
  // anew, so a second Fill does not lengthen it.
  const std::string text = Localization::Get(kWaitAlias);
  texts_ = {text};
  for (const char* suffix : kSuffixes) texts_.push_back(text + suffix);
  // Only the last round waits for the battle's clock: 7500 ms left gives 7.5 seconds. An earlier
  // round or a null battle leaves 0, which the lower bound below turns into 1 second; the same
  // bound covers a clock that has already run out.
  float wait = 0.0f;
  if (battle && RaidBattleInfoUtil::IsInLastRound(*battle)) {
    wait = static_cast<float>(RaidBattleInfoUtil::GetTimeLeftMs(*battle)) / 1000.0f;
  }
  WireButton();
  StartClose(std::max(1.0f, wait));
}

// Restarts both clocks and the text cycle, then shows the first text at once, so the label does
// not stay blank for the first interval.
void RaidBossPage::StartClose(float seconds) {
  closeSeconds_ = seconds;
  elapsed_ = 0.0f;
  sinceText_ = 0.0f;
  closing_ = true;
  textIndex_ = 0;
  ShowNextText();
}

// The index advances even without a label. Wrapping it here keeps it below the number of texts.
void RaidBossPage::ShowNextText() {
  if (texts_.empty()) return;
  if (label) label->SetText(texts_[textIndex_ % texts_.size()]);
  textIndex_ = (textIndex_ + 1) % texts_.size();
}

void RaidBossPage::Update() {
  if (!closing_) return;
  const float dt = engine::Time::deltaTime();
  elapsed_ += dt;
  sinceText_ += dt;
  // The remainder is carried over to keep the rhythm even: with an interval of 0.5, a count of 0.6
  // shows the next text and leaves 0.1. At most one text is shown per frame, and an interval of 0
  // or less keeps the first text.
  if (animationInterval > 0.0f && sinceText_ >= animationInterval) {
    sinceText_ -= animationInterval;
    ShowNextText();
  }
  if (elapsed_ >= closeSeconds_) {
    // Cleared before the call so that the page closes once, and so that a StartClose made from
    // inside the handler would keep its own flag.
    closing_ = false;
    OnButton();
  }
}

// ---- damage page ----

std::string RaidDamagePage::TitleAlias(const char* prefix, int number) {
  // Joins prefix and number with a dot, so number 3 gives the prefix followed by ".3".
  return std::string(prefix) + "." + std::to_string(number);
}

void RaidDamagePage::Fill(bool damageAccepted) {
  WireButton();
  // A rejected round keeps the page's own texts.
  if (!damageAccepted) return;
  // The numbers come from the shared current round report, not from an argument, so the report
  // must already hold this round when Fill runs.
  const RaidRoundReport& report = RaidRoundReport::Current();
  if (baseLabel) baseLabel->SetText(NumberText::FormatGrouped(report.baseDamage));
  if (missileLabel) missileLabel->SetText(NumberText::FormatGrouped(report.missileDamage));
  if (totalLabel) {
    // One operand is widened before the addition, so two large damages cannot overflow 32 bits.
    totalLabel->SetText(NumberText::FormatGrouped(static_cast<std::int64_t>(report.baseDamage) + report.missileDamage));
  }
  ShowTitle();
}

void RaidDamagePage::ShowTitle() {
  if (!titleLabel) return;
  // The shared pointer keeps the battle alive while its time is read. With no battle the title
  // comes from the over set, as it does when no time is left.
  const RaidClient::BattlePtr battle = RaidClient::Instance().Battle();
  const bool running = battle && RaidBattleInfoUtil::GetTimeLeftMs(*battle) / 1000 > 0;
  titleLabel->SetAlias(running ? TitleAlias(kRunningTitlePrefix, RandomUtils::Range(1, kRunningTitles + 1))
                               : TitleAlias(kOverTitlePrefix, RandomUtils::Range(1, kOverTitles + 1)));
}

// ---- reward page ----

void RewardRow::SetLabel(const std::string& text) {
  if (label) label->SetText(text);
}

void RewardRow::SetValue(const std::string& text) {
  if (valueLabel) valueLabel->SetText(text);
}

// Returns null when the prefab is missing or has no RewardRow on its root; callers then skip the
// row. Rows go under rowsParent, or under the page itself when that is not set.
engine::Ref<RewardRow> RewardPage::MakeRow(const engine::Ref<engine::GameObject>& prefab) {
  if (!prefab) return nullptr;
  auto go = engine::Object::Instantiate(prefab, rowsParent ? rowsParent : transform(), false);
  auto row = go ? go->GetComponent<RewardRow>() : nullptr;
  if (row) rows_.push_back(row);
  return row;
}

// Shows a row for each part that is not zero, then a total in every case. With base 120, place 0
// and damage 30 there are two rows and a total of 150; with all parts zero only the total of 0
// appears. A null reward leaves the page without rows, but its button still works.
void RewardPage::Fill(const protocol::BattleReward* reward, std::int32_t place) {
  WireButton();
  if (!reward) return;
  if (reward->get_base_rating() != 0) AddRow(Localization::Get(kBaseAlias), reward->get_base_rating());
  if (reward->get_pos_rating() != 0) {
    std::string text = Localization::Get(kPlaceAlias);
    // A place of 0 or less is not a real place, so the row then keeps the plain text without a
    // number.
    if (place > 0) text = Localization::Get(kPlaceFormatAlias, {text, std::to_string(place)});
    AddRow(text, reward->get_pos_rating());
  }
  if (reward->get_damage_rating() != 0) AddRow(Localization::Get(kDamageAlias), reward->get_damage_rating());
  // Summed in 64 bits, because three 32-bit parts can exceed the 32-bit range together.
  AddTotal(static_cast<std::int64_t>(reward->get_base_rating()) + reward->get_pos_rating() +
           reward->get_damage_rating());
}

void RewardPage::AddRow(const std::string& text, std::int32_t value) {
  auto row = MakeRow(rowPrefab);
  if (!row) return;
  row->SetLabel(text);
  row->SetValue(NumberText::FormatGrouped(value));
}

void RewardPage::AddTotal(std::int64_t total) {
  // Only the value is set here; the caption is already in the total row's prefab.
  auto row = MakeRow(totalRowPrefab);
  if (row) row->SetValue(NumberText::FormatLong(total));
}

// ---- loot container page ----

void LootContainerPage::Fill(const std::string& name, const std::string& key) {
  WireButton();
  name_ = name;
  key_ = key;
  elapsed_ = 0.0f;
  filled_ = true;
  if (image) {
    image->SetPath(key);
    image->Reload();
    image->transform()->set_localScale({startScale, startScale, 1.0f});
  }
  SoundFacade::PlayOnce(std::string(kSoundPrefix) + key + kSoundSuffix, 1.0f, 1.0f);
}

void LootContainerPage::Update() {
  // Until Fill has run there is no image to grow, and the clock must not advance before it.
  if (!filled_) return;
  elapsed_ += engine::Time::deltaTime();
  if (image) {
    // Grows linearly and then holds the end size, as t stops at 1. From scale 0.5 to 1.0 over 2
    // seconds, the image is at 0.75 after 1 second. A duration of 0 or less gives the end size at
    // once and avoids the division.
    const float t = duration > 0.0f ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    const float s = startScale + (endScale - startScale) * t;
    image->transform()->set_localScale({s, s, 1.0f});
  }
  if (glow && glowPeriod > 0.0f) {
    // A triangle wave: the phase runs from 0 to 1 in each period, and the wave rises to 1 at the
    // middle and falls back. Phases 0.25, 0.5 and 0.75 give 0.5, 1 and 0.5, so the scale meets
    // glowLow again at the turn of the period without a jump. The glow goes on after the image has
    // stopped growing.
    const float phase = std::fmod(elapsed_, glowPeriod) / glowPeriod;
    const float wave = phase < 0.5f ? phase * 2.0f : (1.0f - phase) * 2.0f;
    const float s = glowLow + (glowHigh - glowLow) * wave;
    glow->transform()->set_localScale({s, s, 1.0f});
  }
}

// ---- loot items page ----

std::vector<std::string> LootItemsPage::LootLines(const protocol::Loot& loot) {
  // The order is fixed: gems, rating, currencies, consumables. Zero gems or rating give no line,
  // while a listed item is shown even with value 0; null items are skipped.
  std::vector<std::string> lines;
  if (loot.get_gems() != 0) lines.push_back(Localization::Get("raid.result.loot_gems", {NumberText::FormatGrouped(loot.get_gems())}));
  if (loot.get_rating() != 0) {
    lines.push_back(Localization::Get("raid.result.loot_rating", {NumberText::FormatGrouped(loot.get_rating())}));
  }
  for (const auto* list : {&loot.get_currencies(), &loot.get_consumables()}) {
    for (const auto& item : *list) {
      // Names from the server stay literal text.
      if (item) lines.push_back(item->get_name().value_or("") + " x" + NumberText::FormatGrouped(item->get_value()));
    }
  }
  return lines;
}

void LootItemsPage::Fill(const protocol::BattleReward* reward) {
  WireButton();
  if (!reward || !reward->get_loot() || !label) return;
  std::string text;
  // The line break goes before each line but the first, so the text has none at its end. Loot with
  // nothing to list sets an empty text, whereas missing loot leaves the label untouched.
  for (const std::string& line : LootLines(*reward->get_loot())) text += (text.empty() ? "" : "\n") + line;
  label->SetText(text);
}

// ---- message and battle-over pages ----

void MessagePage::Fill(const std::string& textAlias, const std::string& captionAlias, bool move) {
  WireButton();
  if (label) label->SetAlias(textAlias);
  if (caption) caption->SetAlias(captionAlias);
  // Without move the button stays where the builder put it.
  if (move && button) button->transform()->set_localPosition({buttonPosition.x, buttonPosition.y, 0.0f});
}

void BattleOverPage::Fill(const std::string& textAlias) {
  WireButton();
  if (label) label->SetAlias(textAlias);
}

// ---- prefabs ----

namespace {

const engine::Color kRaidResultPagesPanelColour(0.07f, 0.09f, 0.16f, 0.94f);
const engine::Color kRaidResultPagesButtonColour(0.80f, 0.55f, 0.14f, 1.0f);
const engine::Color kTextColour(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kNumberColour(1.0f, 0.86f, 0.35f, 1.0f);
const engine::Color kButtonTextColour(0.08f, 0.06f, 0.02f, 1.0f);

// The page's panel in the middle of the screen, a blocker behind it for the whole screen.
engine::Ref<engine::Transform> Panel(engine::GameObject& root, engine::Vector2 size) {
  // The anchors span the parent from corner to corner and the zero size delta adds nothing to
  // that, so the root follows the parent's size. The returned panel is the parent for the page's
  // contents, whose positions are measured from it.
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  bp::Plain(engine::Ref<engine::GameObject>(&root), engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  auto panel = bp::Child(root.transform(), "Panel", size, {0.0f, 0.0f});
  bp::Plain(panel, kRaidResultPagesPanelColour);
  return panel->transform();
}

// Works for any page type with a button field, which it must set for WireButton to find. The
// caption starts as the continue text; a page that changes it passes a pointer to receive the
// label.
template <class Page>
void AddButton(Page& page, const engine::Ref<engine::Transform>& parent, engine::Vector2 at,
               engine::Ref<LabelAlias>* caption = nullptr) {
  auto go = bp::Child(parent, "Button", {360.0f, 96.0f}, at);
  auto image = bp::Plain(go, kRaidResultPagesButtonColour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  page.button = button;
  auto label = bp::Label(go->transform(), "Caption", {340.0f, 80.0f}, {0.0f, 0.0f}, 40, kButtonTextColour);
  label->SetAlias(kContinueAlias);
  if (caption) *caption = label;
}

void BuildBossPage(engine::GameObject& root) {
  auto panel = Panel(root, {900.0f, 300.0f});
  auto page = root.AddComponent<RaidBossPage>();
  page->label = bp::Label(panel, "Wait", {860.0f, 120.0f}, {0.0f, 0.0f}, 48, kTextColour);
}

engine::Ref<LabelAlias> NamedNumber(const engine::Ref<engine::Transform>& panel, const char* name, const char* alias,
                                    float y, int size) {
  auto title = bp::Label(panel, name, {520.0f, 70.0f}, {-180.0f, y}, size, kTextColour, engine::TextAnchor::MiddleLeft);
  title->SetAlias(alias);
  auto value = bp::Label(panel, "Value", {300.0f, 70.0f}, {300.0f, y}, size, kNumberColour,
                         engine::TextAnchor::MiddleRight);
  value->SetText("-");
  // The value is first placed against the panel, so its x of 300 is measured from there, and is
  // then moved under its title with its position kept. Since each number's object is called
  // "Value", the title above it is what tells them apart.
  value->gameObject()->transform()->SetParent(title->transform(), true);
  return value;
}

void BuildDamagePage(engine::GameObject& root) {
  auto panel = Panel(root, {1000.0f, 640.0f});
  auto page = root.AddComponent<RaidDamagePage>();
  page->titleLabel = bp::Label(panel, "Title", {940.0f, 100.0f}, {0.0f, 230.0f}, 56, kNumberColour);
  // The rejected text is the default. Fill replaces it, and the dashes of the three numbers, only
  // for an accepted round.
  page->titleLabel->SetAlias(kDamageRejectedAlias);
  page->baseLabel = NamedNumber(panel, "Base", kBaseDamageAlias, 100.0f, 40);
  page->missileLabel = NamedNumber(panel, "Missile", kMissileDamageAlias, 20.0f, 40);
  page->totalLabel = NamedNumber(panel, "Total", kTotalDamageAlias, -70.0f, 48);
  AddButton(*page, panel, {0.0f, -220.0f});
}

// Each press of its button shows the next completed quest's reward; the page is done after
// the last.
void BuildDailyQuestsPage(engine::GameObject& root) {
  auto panel = Panel(root, {900.0f, 420.0f});
  auto page = root.AddComponent<DailyQuestRewardPage>();
  page->titleLabel = bp::Label(panel, "Quest", {860.0f, 120.0f}, {0.0f, 120.0f}, 36, kTextColour);
  page->rewardView = ItemIconSpawner::MakeRow(*panel->gameObject(), {860.0f, 140.0f}, {0.0f, 10.0f}, kNumberColour);
  AddButton(*page, panel, {0.0f, -130.0f});
  // Must follow AddButton, which creates the button; both fields then refer to the same one.
  page->nextButton = page->button;
}

// Serves both row prefabs. The total row has a fixed caption and a larger number; the plain row's
// caption is left for RewardPage::AddRow to set.
void BuildRewardRow(engine::GameObject& root, bool total) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({860.0f, 70.0f});
  auto row = root.AddComponent<RewardRow>();
  row->label = bp::Label(root.transform(), "Label", {540.0f, 64.0f}, {-150.0f, 0.0f}, 40, kTextColour,
                         engine::TextAnchor::MiddleLeft);
  if (total) row->label->SetAlias(kTotalAlias);
  row->valueLabel = bp::Label(root.transform(), "Value", {280.0f, 64.0f}, {280.0f, 0.0f}, total ? 48 : 40,
                              kNumberColour, engine::TextAnchor::MiddleRight);
}

void BuildRewardPage(engine::GameObject& root) {
  auto panel = Panel(root, {960.0f, 640.0f});
  auto page = root.AddComponent<RewardPage>();
  // One Fill adds at most three parts and the total: four rows of 70 take 280 of the 400 units,
  // before any spacing.
  auto rows = bp::Child(panel, "Rows", {860.0f, 400.0f}, {0.0f, 60.0f});
  bp::Column(*rows, 0.0f, engine::TextAnchor::UpperLeft);
  page->rowsParent = rows->transform();
  page->rowPrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kRewardRow);
  page->totalRowPrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kRewardTotalRow);
  AddButton(*page, panel, {0.0f, -230.0f});
}

void BuildLootContainerPage(engine::GameObject& root) {
  auto panel = Panel(root, {800.0f, 700.0f});
  auto page = root.AddComponent<LootContainerPage>();
  // Made before the image and around the same centre, so as the earlier sibling it is drawn
  // behind. It is larger, 420 against 360, and shows around the edge.
  auto glow = bp::Child(panel, "Glow", {420.0f, 420.0f}, {0.0f, 60.0f});
  bp::Plain(glow, engine::Color(1.0f, 0.85f, 0.3f, 0.35f));
  page->glow = glow;
  page->image = bp::Child(panel, "Image", {360.0f, 360.0f}, {0.0f, 60.0f})->AddComponent<ResolutionImage>();
  AddButton(*page, panel, {0.0f, -260.0f});
}

void BuildLootItemsPage(engine::GameObject& root) {
  auto panel = Panel(root, {900.0f, 600.0f});
  auto page = root.AddComponent<LootItemsPage>();
  page->label = bp::Label(panel, "Items", {860.0f, 380.0f}, {0.0f, 60.0f}, 40, kTextColour);
  AddButton(*page, panel, {0.0f, -220.0f});
}

void BuildMessagePage(engine::GameObject& root) {
  auto panel = Panel(root, {900.0f, 420.0f});
  auto page = root.AddComponent<MessagePage>();
  page->label = bp::Label(panel, "Text", {860.0f, 200.0f}, {0.0f, 60.0f}, 40, kTextColour);
  // Hands the caption to the page, because MessagePage::Fill replaces the continue text with the
  // caller's alias.
  AddButton(*page, panel, {0.0f, -120.0f}, &page->caption);
}

void BuildBattleOverPage(engine::GameObject& root) {
  auto panel = Panel(root, {900.0f, 420.0f});
  auto page = root.AddComponent<BattleOverPage>();
  page->label = bp::Label(panel, "Text", {860.0f, 200.0f}, {0.0f, 60.0f}, 44, kTextColour);
  AddButton(*page, panel, {0.0f, -120.0f});
}

// Makes repeated registration harmless: a path that already has a builder keeps it, and the new
// one is dropped.
void RegisterOnce(const char* path, const char* name, engine::Prefabs::Builder builder) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, std::move(builder));
}

}  // namespace

void RaidResultPagePrefabs::Register() {
  // Rows first: the reward page's builder reads their templates.
  RegisterOnce(kRewardRow, "RewardRow", [](engine::GameObject& r) { BuildRewardRow(r, false); });
  // The two row prefabs share a builder, so a lambda fixes its flag and leaves the root as the
  // only argument, as with the page builders below.
  RegisterOnce(kRewardTotalRow, "RewardTotalRow", [](engine::GameObject& r) { BuildRewardRow(r, true); });
  RegisterOnce(kBossPage, "RaidBossPage", BuildBossPage);
  RegisterOnce(kDamagePage, "RaidDamagePage", BuildDamagePage);
  RegisterOnce(kDailyQuestsPage, "DailyQuestsPage", BuildDailyQuestsPage);
  RegisterOnce(kRewardPage, "RewardPage", BuildRewardPage);
  RegisterOnce(kLootContainerPage, "LootContainerPage", BuildLootContainerPage);
  RegisterOnce(kLootItemsPage, "LootItemsPage", BuildLootItemsPage);
  RegisterOnce(kMessagePage, "MessagePage", BuildMessagePage);
  RegisterOnce(kBattleOverPage, "BattleOverPage", BuildBattleOverPage);
}

}  // namespace riposte
