/*
 * Builds the loot window and its icon prefab in code, then fills the window from the record it is
 * opened with. OpenFromArgs keeps the loot, and RefreshContent hands it to the row's
 * ItemIconSpawner, which was given the icon template to work from when the window was built. The
 * filled_ flag makes that hand-over happen once per window instance.
 */
#include "screens/windows/loot_reward_window.h"

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/layout_group.h"
#include "protocol/player_messages.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/prefab_kit.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace wp = window_prefab;

constexpr float kLootRewardWindowRowWidth = 780.0f;
constexpr float kLootRewardWindowRowHeight = 180.0f;

// One icon of the row: the picture at its native size, its count to the right of it.
void BuildIcon(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({120.0f, 120.0f});
  auto entry = root.AddComponent<LootIconEntry>();
  entry->icon = wp::Child("Icon", root, {120.0f, 120.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
  entry->icon->set_raycastTarget(false);
  entry->amountLabel = wp::Label(*wp::Child("Amount", root, {120.0f, 60.0f}, {0.0f, 0.0f}), 40);
  entry->amountLabel->set_alignment(engine::TextAnchor::MiddleLeft);
}

void LootRewardWindowBuildWindow(engine::GameObject& root) {
  auto window = root.AddComponent<LootRewardWindow>();
  auto bodyLabel = wp::Build(root, *window);
  // The row is the body: its plain label is not used.
  bodyLabel->gameObject()->SetActive(false);
  // wp::Build has to run before this, since the row is placed in the window's body.
  auto row = wp::Child("LootRow", *window->body,
                       {kLootRewardWindowRowWidth, kLootRewardWindowRowHeight}, {0.0f, 0.0f});
  window->lootRow = row->AddComponent<ItemIconSpawner>();
  auto layout = prefab_kit::Row(*row, 36.0f);
  window->lootRow->layoutGroup = layout;
  window->lootRow->container = row->GetComponent<engine::RectTransform>();
  // The template is looked up by path, which is why RegisterPrefab registers the icon ahead of the
  // window.
  window->lootRow->entryPrefab = engine::Prefabs::Template(LootRewardWindow::kIconPrefabPath);
}

}  // namespace

// A record of another type is logged and Open is not called. A right record with a null loot still
// opens, and RefreshContent then leaves the row empty.
void LootRewardWindow::OpenFromArgs(const std::any& args) {
  const auto* record = std::any_cast<LootRewardArgs>(&args);
  if (!record) {
    Log::Error(std::string(kTypeName) + ": opened without a loot record");
    return;
  }
  loot = record->loot;
  Open(record->title, kConfirmCaption, kCancelCaption, 1);
}

void LootRewardWindow::RefreshContent() {
  // The row is laid out once: a later refresh (a language change) keeps it.
  if (filled_ || !lootRow || !loot) return;
  // Set only once both the row and the loot are there, so a refresh that came too early does not
  // use up the single fill.
  filled_ = true;
  lootRow->ShowLoot(*loot);
}

// The size is set after the base call so that kTitleFontSize replaces whatever size the base left.
void LootRewardWindow::SetTitle(const std::string& text) {
  OnlineWindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

std::string LootRewardWindow::DumpState() const {
  std::string out = OnlineWindowBase::DumpState();
  out += " icons=" + engine::FormatInt(lootRow ? static_cast<std::int64_t>(lootRow->GetEntries().size()) : 0);
  return out;
}

// Each of the three registrations has its own check, so calling this again changes nothing.
void LootRewardWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kIconPrefabPath)) engine::Prefabs::Register(kIconPrefabPath, "LootRewardIcon", BuildIcon);
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, LootRewardWindowBuildWindow);
  if (UiRoot::TypeNameOf(typeid(LootRewardWindow)).empty()) UiRoot::RegisterWindowPrefab<LootRewardWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
