/*
 * Turns a player's medals into rows of tappable slots, two tier counts and a date tip. Refresh
 * gathers the shown player's medals, BuildRows sorts and cuts them into pages and makes a panel
 * per page, and ShowPage asks the season leaderboard service which reward a place earned. A tap
 * travels the other way: the panel builds a tip from the season's date and the slot's position,
 * and the tab's callback shows it as a popup. SetPlayer has to come before Refresh, which does
 * nothing without a player and its stats.
 */
#include "online/seasons/season_medals.h"

#include <algorithm>
#include <utility>

#include "data/content_tables.h"
#include "foundation/log.h"
#include "online/lobby/player_profile_popup.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_parts.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/engine/transform.h"
#include "profile/game_data.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/widgets/selectors.h"

namespace riposte {

namespace {

const engine::Color kSeasonMedalsDarkText(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);
// A place that earned no reward, light on the dark slot.
const engine::Color kNoReward(0.75f, 0.78f, 0.85f, 1.0f);
const engine::Color kSlotColour(0.08f, 0.09f, 0.14f, 1.0f);

constexpr const char* kTipPrefab = "ui/season/medal_tip";

// The tip's plain popup: a dark plate with one line of text.
engine::Ref<engine::GameObject> DefaultTipPrefab() {
  return season_parts::TipPrefab(kTipPrefab, "MedalTip", 24);
}

}  // namespace

engine::Ref<engine::GameObject> SeasonMedalsPanel::RowPrefab() {
  if (!engine::Prefabs::IsRegistered(kRowPrefab)) {
    engine::Prefabs::Register(kRowPrefab, "MedalRow", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->set_sizeDelta({560.0f, 130.0f});
      auto panel = root.AddComponent<SeasonMedalsPanel>();
      static constexpr const char* kSlotNames[kSlots] = {"Slot0", "Slot1", "Slot2"};
      for (int i = 0; i < kSlots; ++i) {
        Slot slot;
        // The centres lie at x = -170, 0 and 170, so slots 124 wide have gaps of 46 between them.
        slot.object = prefab_kit::Child(root, kSlotNames[i], {124.0f, 124.0f}, {-170.0f + 170.0f * static_cast<float>(i), 0.0f});
        auto plate = slot.object->AddComponent<engine::Image>();
        plate->set_color(kSlotColour);
        slot.button = slot.object->AddComponent<engine::Button>();
        slot.button->set_targetGraphic(plate);
        slot.icon = prefab_kit::Child(*slot.object, "Icon", {80.0f, 80.0f}, {0.0f, 14.0f})->AddComponent<ResolutionImage>();
        slot.icon->set_raycastTarget(false);
        slot.placeLabel = season_parts::Text("Place", *slot.object, {120.0f, 36.0f}, {0.0f, -42.0f}, 28, kNoReward);
        panel->slots.push_back(slot);
      }
    });
  }
  return engine::Prefabs::Template(kRowPrefab);
}

// ---- one page ----

void SeasonMedalsPanel::ShowPage(const MedalPage& page) {
  // Kept because OnSlotTapped looks the medal up by its index long after this call has returned.
  page_ = page;
  // Surplus medals are logged and left out: with 4 medals for 3 slots the loop below shows the
  // first 3.
  if (page_.medals.size() > slots.size()) {
    Log::Error("SeasonMedalsPanel: " + std::to_string(page_.medals.size()) + " medals for " +
               std::to_string(slots.size()) + " slots");
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    const bool used = i < page_.medals.size() && page_.medals[i];
    if (slot.object) slot.object->SetActive(used);
    if (!used) continue;
    if (slot.button) {
      // A panel may be given another page; without the removal one tap would run the former
      // listener as well and report twice.
      slot.button->onClick().RemoveAllListeners();
      const int index = static_cast<int>(i);
      slot.button->onClick().AddListener([this, index] { OnSlotTapped(index); });
      slot.button->set_interactable(true);
    }
    const auto& medal = page_.medals[i];
    // Having no reward is an ordinary case: the slot still shows its place number, in kNoReward.
    const PlaceReward* reward = SeasonLeaderboardService::FindRewardForPlace(medal->get_place());
    if (slot.icon) {
      slot.icon->SetPrefix("");
      // A place without a reward shows no icon.
      slot.icon->gameObject()->SetActive(reward != nullptr);
      if (reward) slot.icon->SetPath(std::string(kIconFolder) + reward->icon);
    }
    if (slot.placeLabel) {
      slot.placeLabel->set_color(reward ? reward->colour : kNoReward);
      slot.placeLabel->SetText(std::to_string(medal->get_place()));
    }
  }
}

int SeasonMedalsPanel::ShownSlots() const {
  int shown = 0;
  for (const Slot& slot : slots) shown += slot.object && slot.object->activeSelf() ? 1 : 0;
  return shown;
}

// An index off the page, a null medal or a season without a start date ends the tap silently.
void SeasonMedalsPanel::OnSlotTapped(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= page_.medals.size()) return;
  const auto& medal = page_.medals[static_cast<std::size_t>(index)];
  if (!medal || !medal->get_season_start()) return;
  MedalTip tip;
  // The start is in milliseconds and the formatter is given seconds, so 86400000 is passed on as
  // 86400.
  tip.date = Localization::FormatUnixDate(medal->get_season_start()->get_value() / 1000);
  if (static_cast<std::size_t>(index) < slots.size() && slots[static_cast<std::size_t>(index)].object) {
    const engine::Vector3 at = slots[static_cast<std::size_t>(index)].object->transform()->position();
    tip.x = at.x;
    tip.y = at.y;
    tip.z = at.z;
  }
  if (tipCallback) tipCallback(tip);
}

// ---- the tab ----

std::vector<MedalPage> SeasonMedalsTab::BuildPages(std::vector<std::shared_ptr<const protocol::SeasonMedal>> medals) {
  // Nulls have to go first, because the sort key below reads through the pointer.
  medals.erase(std::remove(medals.begin(), medals.end(), nullptr), medals.end());
  auto start = [](const std::shared_ptr<const protocol::SeasonMedal>& medal) {
    return medal->get_season_start() ? medal->get_season_start()->get_value() : 0;
  };
  // A medal without a start sorts as 0, ahead of the dated ones. Medals with equal starts keep
  // their incoming order.
  std::stable_sort(medals.begin(), medals.end(), [&](const auto& a, const auto& b) { return start(a) < start(b); });
  std::vector<MedalPage> pages;
  // Seven medals give pages of 3, 3 and 1, four pages with the empty one below; no medals give the
  // empty page alone.
  for (std::size_t i = 0; i < medals.size(); i += SeasonMedalsPanel::kSlots) {
    MedalPage page;
    for (std::size_t j = i; j < medals.size() && j < i + SeasonMedalsPanel::kSlots; ++j) page.medals.push_back(medals[j]);
    pages.push_back(std::move(page));
  }
  pages.emplace_back();
  return pages;
}

SeasonMedalsTab::TierCounts SeasonMedalsTab::CountTiers(
    const std::vector<std::shared_ptr<const protocol::SeasonMedal>>& medals) {
  TierCounts counts;
  // Tiers are compared by the address of the reward record, not by its contents. If the first
  // reward reaches down to place 3, then places 1, 2 and 3 all count as top.
  const PlaceReward* top = SeasonLeaderboardService::FindRewardForPlace(1);
  for (const auto& medal : medals) {
    if (!medal) continue;
    const PlaceReward* tier = SeasonLeaderboardService::FindRewardForPlace(medal->get_place());
    // A medal that earned nothing is in neither count, so the two can add up to less than the
    // number of medals.
    if (!tier) continue;
    (tier == top ? counts.top : counts.other) += 1;
  }
  return counts;
}

// The medals are alike in season, start and place. They do carry a start, as OnSlotTapped ignores
// a medal without one.
std::vector<std::shared_ptr<const protocol::SeasonMedal>> SeasonMedalsTab::MakeTestMedals() {
  std::vector<std::shared_ptr<const protocol::SeasonMedal>> medals;
  for (int i = 0; i < kTestMedals; ++i) {
    auto medal = std::make_shared<protocol::SeasonMedal>();
    medal->set_season_id(1);
    auto start = std::make_shared<protocol::Timestamp>();
    start->set_value(1);
    medal->set_season_start(start);
    medal->set_place(1);
    medals.push_back(medal);
  }
  return medals;
}

bool SeasonMedalsTab::TestMedalsOn() {
  return GameData::Exists() && GameData::Instance().GetUserStorage().GetDeveloperSwitch();
}

void SeasonMedalsTab::SetPlayer(std::shared_ptr<const protocol::PublicPlayer> player) {
  // The base stores the player first, so the steps after it already see the new one through
  // Player().
  PlayerProfileTab::SetPlayer(std::move(player));
  if (container) container->Rebuild();
  if (titleLabel) {
    titleLabel->SetAlias(kTitleAlias);
    titleLabel->set_color(kSeasonMedalsDarkText);
  }
  OnPageHook();
}

void SeasonMedalsTab::Refresh() {
  if (!Player() || !Player()->get_player_stats()) return;
  std::vector<std::shared_ptr<const protocol::SeasonMedal>> medals;
  // Copied into a list of its own, so the test medals added below never reach the player's data.
  for (const auto& medal : Player()->get_player_stats()->get_season_medals()) medals.push_back(medal);
  if (TestMedalsOn()) {
    for (auto& medal : MakeTestMedals()) medals.push_back(std::move(medal));
  }
  if (!medals.empty()) {
    BuildRows(medals);
    return;
  }
  // Without medals the list is emptied and both labels show the empty text instead of a count of
  // 0.
  if (container) container->ReleaseAll();
  rows_.clear();
  panels_.clear();
  if (topCountLabel) topCountLabel->SetText(kEmptyText);
  if (otherCountLabel) otherCountLabel->SetText(kEmptyText);
}

void SeasonMedalsTab::BuildRows(const std::vector<std::shared_ptr<const protocol::SeasonMedal>>& medals) {
  rows_ = BuildPages(medals);
  panels_.clear();
  if (container) container->ReleaseAll();
  for (const MedalPage& page : rows_) {
    // Without a prefab or container no panel is made, but rows_ and the counts below are still
    // filled.
    if (!rowPrefab || !container) break;
    auto copy = engine::Object::Instantiate(rowPrefab->gameObject(), container->content(), false);
    auto panel = copy->GetComponent<SeasonMedalsPanel>();
    if (!panel) continue;
    container->AddChild(panel, true);
    // Each copy needs its own callback, since a panel without one does nothing on a tap. It holds
    // the tab by a bare pointer, so the tab must outlive its panels.
    panel->tipCallback = [this](const MedalTip& tip) { ShowHint(tip); };
    panel->ShowPage(page);
    panels_.push_back(panel);
  }
  if (container) container->MoveToIndex(0, LayoutContainer::kLinearEase, 0.0f);
  const TierCounts counts = CountTiers(medals);
  if (topCountLabel) topCountLabel->SetText(std::string(kCountPrefix) + std::to_string(counts.top));
  if (otherCountLabel) otherCountLabel->SetText(std::string(kCountPrefix) + std::to_string(counts.other));
}

void SeasonMedalsTab::ShowHint(const MedalTip& tip) {
  // A tip above or below the bounds is dropped and the one already shown stays. A bound that is
  // not set does not limit.
  if (bottomBound && tip.y < bottomBound->position().y) return;
  if (topBound && tip.y > topBound->position().y) return;
  const std::string text = Localization::Get(kTipAlias) + kTipSeparator + tip.date;
  // shownTip_ can hold one popup, so the old one goes before its reference is overwritten.
  HideTip();
  shownTip_ = PopupLabel::Spawn(tipPrefab ? tipPrefab : DefaultTipPrefab(), PopupSingleton::Instance(), tip.x, tip.y,
                                tip.z, kTipSeconds, -1.0f, -1.0f);
  if (shownTip_) shownTip_->SetText(text);
}

void SeasonMedalsTab::HideTip() {
  if (shownTip_ && shownTip_->gameObject()) {
    shownTip_->gameObject()->SetActive(false);
    engine::Object::Destroy(shownTip_->gameObject());
  }
  shownTip_ = nullptr;
}

void SeasonMedalsTab::OnDisable() {
  // The popup sits on the popup layer, not under the tab, so it has to be taken down here.
  HideTip();
  PlayerProfileTab::OnDisable();
}

}  // namespace riposte
