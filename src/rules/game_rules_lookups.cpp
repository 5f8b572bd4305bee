// Lookups of the player's effects, resources and interface panels for other folders.
#include <algorithm>
#include <string>
#include <string_view>

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "base/file_paths.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_format.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"
#include "rules/internal/rules_text_names.h"

namespace riposte {

namespace {

// A name stays below the data folder: not absolute, no "..", no backslash, no empty part.
bool StaysInFolder(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: for "a/" the second pass starts
  // at 2, equal to the size, takes an empty part and rejects the name. "a//b" fails the same way
  // at its middle part.
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

// Groups effects by id in order of first appearance, each entry keeping the first effect seen
// under its id. The limit caps distinct ids, not effects: with limit 2, ids a, b, c, a give a with
// count 2 and b with count 1. A limit of zero or less gives an empty list.
std::vector<GameRules::PlayerEffectEntry> GameRules::SummarizeEffects(const FighterLoadout& loadout, int limit) {
  std::vector<PlayerEffectEntry> summary;
  if (limit <= 0) return summary;
  const std::vector<std::shared_ptr<ShopItem>> items = loadout.GetItems();
  for (const EffectPtr& effect : loadout.CollectEffects()) {
    if (!effect) continue;
    const std::string& name = effect->GetId();
    auto known = std::find_if(summary.begin(), summary.end(),
                              [&](const PlayerEffectEntry& entry) { return entry.name == name; });
    if (known != summary.end()) {
      ++known->count;
      continue;
    }
    // Skips rather than ends the loop, because later effects may still raise the count of an entry
    // already listed.
    if (static_cast<int>(summary.size()) >= limit) continue;
    PlayerEffectEntry entry{name, effect, nullptr, 1};
    // The entry names the first item whose FightDefinitions hold this effect; the item stays null
    // when none does.
    for (const auto& item : items) {
      if (item && std::find(item->FightDefinitions.begin(), item->FightDefinitions.end(), effect) !=
                      item->FightDefinitions.end()) {
        entry.item = item;
        break;
      }
    }
    summary.push_back(std::move(entry));
  }
  return summary;
}

std::vector<GameRules::PlayerEffectEntry> GameRules::GetPlayerEffectSummary(int limit) {
  const LoadoutPtr player = GetPlayerLoadout();
  if (!player) return {};
  return SummarizeEffects(*player, limit);
}

// Searches the capped summary, so an effect whose id first appears after kEffectLookupLimit other
// ids is not found, even though the player has it. The entry can be moved out because the summary
// is a temporary of this call.
std::optional<GameRules::PlayerEffectEntry> GameRules::FindPlayerEffect(const std::string& name) {
  for (PlayerEffectEntry& entry : GetPlayerEffectSummary(kEffectLookupLimit)) {
    if (entry.name == name) return std::move(entry);
  }
  return std::nullopt;
}

// Existence is tested by really loading the resource, so a call can cost as much as a load. The
// name is checked before it becomes part of a path, and a refused name reads as not existing.
bool GameRules::ResourceExists(const std::string& name) {
  if (!StaysInFolder(name)) return false;
  const std::string path = engine::Format(rules_texts::kResourcePathFormat, FilePathNames::kDataFolder, name);
  return static_cast<bool>(engine::Resources::Load<engine::Object>(path));
}

std::string GameRules::GetFixedText() { return rules_texts::kFixedText; }

engine::Ref<engine::GameObject> GameRules::InstantiatePanel(const std::string& name,
                                                            const engine::Ref<engine::Transform>& parent) {
  return RulesServices::Current().InstantiateUiResource(name, parent);
}

engine::Ref<engine::GameObject> GameRules::InstantiatePanelFor(const engine::Ref<engine::Object>& object,
                                                               const engine::Ref<engine::Transform>& parent) {
  return RulesServices::Current().InstantiateUiResourceFor(object, parent);
}

}  // namespace riposte
