/*
 * Builds a map node's fights from its XML element on demand and keeps them in index order, while a
 * replaceable host reads, registers and books them. SetElement records the ids and the count
 * without building anything; GetFight, FindFightById and LoadAllFights then create what is asked
 * for through CreateFightFromElement and AddFight. UnloadFights empties the node's list but leaves
 * fights in use registered with the host, and LoadAllFights takes those same objects back instead
 * of building second copies.
 */
#include "profile/map_node.h"

#include <algorithm>
#include <map>

#include "data/xml_ext.h"
#include "foundation/log.h"
#include "profile/game_data.h"

namespace riposte {

namespace {

std::shared_ptr<MapNodeHost>& InstalledHost() {
  static std::shared_ptr<MapNodeHost> host;
  return host;
}

// The five icon prefixes; the third and sixth path share one.
constexpr const char* kIconPrefixes[6] = {"map_", "list_", "panel_", "locked_", "done_", "panel_"};

}  // namespace

// --- host ---

FightSetupPtr MapNodeHost::ReadFight(pugi::xml_node element, const MapNode& node) {
  auto fight = std::make_shared<FightSetup>();
  fight->id = XmlExt::GetString(element, map_node_names::kIdAttribute);
  fight->SetKind(node.GetType());
  return fight;
}

void MapNodeHost::RegisterFight(const FightSetupPtr& fight) {
  if (fight) live_.push_back(fight);
}

// Removes a single entry, and an unknown fight is ignored. RegisterFight does not check for
// duplicates, so each registration needs its own removal.
void MapNodeHost::UnregisterFight(const FightSetupPtr& fight) {
  auto it = std::find(live_.begin(), live_.end(), fight);
  if (it != live_.end()) live_.erase(it);
}

int32_t MapNodeHost::TypeCode(std::string_view typeName) const {
  if (typeName.empty()) return 0;
  GameData& data = GameData::Instance();
  // The type names are filled on first need, so a lookup works even when nothing has requested
  // them yet.
  if (data.ItemTypeNames().empty()) data.FillTypeNames();
  return data.GetItemTypeCode(typeName);
}

MapNodeHost& MapNodeHost::Current() {
  auto& host = InstalledHost();
  // Also reached after Install(nullptr): the replacement is a new default host whose list of live
  // fights starts empty.
  if (!host) host = std::make_shared<MapNodeHost>();
  return *host;
}

void MapNodeHost::Install(std::shared_ptr<MapNodeHost> host) { InstalledHost() = std::move(host); }

// --- node ---

MapNode::MapNode(std::string typeName, std::string id, std::string iconName, std::string imageName,
                 std::string statusAlias, uint16_t inheritedValue1, uint16_t inheritedValue2, float x, float y,
                 std::string captionAlias, std::string descriptionAlias, std::string fightTextDefault,
                 std::string fightTextDefault2, std::string extraText, std::string extraText2)
    : id_(std::move(id)),
      x_(x),
      y_(y),
      captionAlias_(std::move(captionAlias)),
      descriptionAlias_(std::move(descriptionAlias)),
      iconName_(iconName.empty() ? std::string(map_node_names::kDefaultIcon) : std::move(iconName)),
      imageName_(std::move(imageName)),
      statusAlias_(std::move(statusAlias)),
      fightTextDefault_(std::move(fightTextDefault)),
      fightTextDefault2_(std::move(fightTextDefault2)),
      extraText_(std::move(extraText)),
      extraText2_(std::move(extraText2)),
      inheritedValue1_(inheritedValue1),
      inheritedValue2_(inheritedValue2) {
  // The code comes from the host current at this moment, so a host with its own type codes must be
  // installed before nodes are constructed.
  SetTypeFromName(typeName);
}

void MapNode::SetTypeFromName(std::string_view typeName) { type_ = MapNodeHost::Current().TypeCode(typeName); }

void MapNode::SetGroup(EntryGroup* group, std::string groupId) {
  group_ = group;
  groupId_ = std::move(groupId);
}

// Group "a" and node "b" give "a|b". Before SetGroup the part ahead of the separator is empty.
std::string MapNode::GetKey() const { return groupId_ + map_node_names::kKeySeparator + id_; }

std::string MapNode::GetIconPath1() const { return kIconPrefixes[0] + iconName_; }
std::string MapNode::GetIconPath2() const { return kIconPrefixes[1] + iconName_; }
std::string MapNode::GetIconPath3() const { return kIconPrefixes[2] + iconName_; }
std::string MapNode::GetIconPath4() const { return kIconPrefixes[3] + iconName_; }
std::string MapNode::GetIconPath5() const { return kIconPrefixes[4] + iconName_; }
std::string MapNode::GetIconPath6() const { return kIconPrefixes[5] + iconName_; }

// A position in this list is the fight's index, so it must select the same child elements that
// SetElement counts.
std::vector<pugi::xml_node> MapNode::FightElements() const {
  std::vector<pugi::xml_node> list;
  const pugi::xml_node element = source_.GetElement();
  if (!element) return list;
  for (pugi::xml_node child : element.children(map_node_names::kFightElement)) list.push_back(child);
  return list;
}

void MapNode::SetElement(pugi::xml_node element) {
  fightCount_ = 0;
  fightIds_.clear();
  if (element) {
    for (pugi::xml_node child : element.children(map_node_names::kFightElement)) {
      // The count is 16 bits wide: a node never holds more fights than it can number.
      if (fightCount_ == UINT16_MAX) {
        Log::ErrorFormat("map node {0} has more fights than it can hold", id_);
        break;
      }
      fightIds_.push_back(XmlExt::GetString(child, map_node_names::kIdAttribute));
      ++fightCount_;
    }
  }
  source_.SetElement(element);
}

FightSetupPtr MapNode::CreateFightFromElement(pugi::xml_node element, int32_t index) {
  MapNodeHost& host = MapNodeHost::Current();
  // The flag stays 0 through both reading and adding, and returns to 1 even when the host yields
  // no fight.
  host.SetCreationFlag(0);
  FightSetupPtr fight = host.ReadFight(element, *this);
  if (fight) AddFight(fight, index);
  host.SetCreationFlag(1);
  return fight;
}

// Does not look for a fight already built at this index; GetFight and LoadAllFights check that
// first, otherwise the index would be filled twice.
FightSetupPtr MapNode::CreateFightAt(int32_t index) {
  if (index < 0) return nullptr;
  const auto elements = FightElements();
  if (static_cast<size_t>(index) >= elements.size()) return nullptr;
  return CreateFightFromElement(elements[static_cast<size_t>(index)], index);
}

void MapNode::AddFight(const FightSetupPtr& fight, int32_t index) {
  if (!fight) return;
  // A weak reference, because the node already holds the fight strongly and a strong one back
  // would keep both alive. The node itself must be held by a shared_ptr for the owner to resolve.
  fight->owner = weak_from_this();
  fight->index = index;
  // Kept ordered by index; a fight of an index already there goes after it.
  auto at = std::upper_bound(fights_.begin(), fights_.end(), index,
                             [](int32_t i, const FightSetupPtr& f) { return i < f->index; });
  fights_.insert(at, fight);
  MapNodeHost::Current().RegisterFight(fight);
  if (builtCount_ < UINT16_MAX) ++builtCount_;
  // This is where the node becomes fully built, whichever route added the last fight.
  if (builtCount_ >= fightCount_) allFightsBuilt_ = true;
}

bool MapNode::HasLoadedIndex(int32_t index) const {
  return std::any_of(fights_.begin(), fights_.end(), [index](const FightSetupPtr& f) { return f->index == index; });
}

FightSetupPtr MapNode::GetFight(int32_t index) {
  if (index < 0 || index >= fightCount_) return nullptr;
  for (const auto& fight : fights_) {
    if (fight->index == index) return fight;
  }
  return CreateFightAt(index);
}

std::map<int32_t, FightSetupPtr> MapNode::PooledFights() const {
  std::map<int32_t, FightSetupPtr> pooled;
  if (keptOnUnload_ == 0) return pooled;
  for (const auto& fight : MapNodeHost::Current().LiveFights()) {
    // Matches by owner, since the host's list holds fights of other nodes too; emplace keeps the
    // first fight found for an index.
    if (fight && fight->GetOwner().get() == this) pooled.emplace(fight->index, fight);
  }
  return pooled;
}

void MapNode::LoadAllFights() {
  // One look at the registered fights for all indexes: adding or creating a fight touches only
  // its own index.
  const std::map<int32_t, FightSetupPtr> pooled = PooledFights();
  for (int32_t i = 0; i < fightCount_; ++i) {
    if (HasLoadedIndex(i)) continue;
    const auto it = pooled.find(i);
    if (it == pooled.end()) {
      CreateFightAt(i);
      continue;
    }
    // AddFight registers the fight again, so without this removal it would be listed twice.
    MapNodeHost::Current().UnregisterFight(it->second);
    AddFight(it->second, i);
  }
  keptOnUnload_ = 0;
}

const std::vector<FightSetupPtr>& MapNode::GetFights() {
  if (!allFightsBuilt_) LoadAllFights();
  return fights_;
}

FightSetupPtr MapNode::FindLoadedFight(const std::string& fightId) const {
  for (const auto& fight : fights_) {
    if (fight->id == fightId) return fight;
  }
  return nullptr;
}

FightSetupPtr MapNode::FindFightById(const std::string& fightId) {
  // The recorded ids rule out an unknown id without walking the elements.
  if (std::find(fightIds_.begin(), fightIds_.end(), fightId) == fightIds_.end()) return nullptr;
  if (auto built = FindLoadedFight(fightId)) return built;
  int32_t position = 0;
  for (pugi::xml_node element : FightElements()) {
    if (XmlExt::GetString(element, map_node_names::kIdAttribute) == fightId) {
      return CreateFightFromElement(element, position);
    }
    ++position;
  }
  return nullptr;
}

FightSetupPtr MapNode::FindFirstOpenFight() {
  // Builds fights one at a time and stops at the first in state 2, so later ones may remain
  // unbuilt.
  for (int32_t i = 0; i < fightCount_; ++i) {
    FightSetupPtr fight = GetFight(i);
    if (fight && fight->state == 2) return fight;
  }
  return nullptr;
}

int32_t MapNode::CountFightsInState(int32_t state) const {
  return static_cast<int32_t>(
      std::count_if(fights_.begin(), fights_.end(), [state](const FightSetupPtr& f) { return f->state == state; }));
}

// Everything is built first because the counts cover built fights only. With no fights, both
// counts equal 0 and the first test returns 1; a fight that could not be built keeps either count
// short, which gives 2.
int32_t MapNode::GetState() {
  const int32_t count = fightCount_;
  if (!allFightsBuilt_) LoadAllFights();
  if (CountFightsInState(1) == count) return 1;
  if (CountFightsInState(3) == count) return 3;
  return 2;
}

// Reaches only the fights built so far; those built later keep the state they are created with.
void MapNode::SetAllFightsState(int32_t state) {
  for (const auto& fight : fights_) fight->state = state;
}

void MapNode::OpenAllFights() { SetAllFightsState(2); }

void MapNode::ResetAllFights() {
  for (const auto& fight : fights_) {
    fight->state = 2;
    MapNodeHost::Current().ResetWinCounters(*fight);
  }
}

void MapNode::ResetPreviousFightResult() {
  if (!allFightsBuilt_) LoadAllFights();
  if (fights_.empty()) return;
  // The last fight is the fallback when none is in state 2 or when the first such fight has index
  // 0. With indexes 0 to 3 and fight 2 the first in state 2, fight 1 is reset instead.
  FightSetupPtr chosen = fights_.back();
  for (const auto& fight : fights_) {
    if (fight->state != 2) continue;
    // The fight before the open one, by list position.
    if (fight->index > 0 && static_cast<size_t>(fight->index - 1) < fights_.size()) {
      chosen = fights_[static_cast<size_t>(fight->index - 1)];
    }
    break;
  }
  MapNodeHost::Current().ResetWinCounters(*chosen);
}

void MapNode::ApplyToFightResults(int64_t value) {
  for (const auto& fight : fights_) {
    // Built fights without a progress record are passed over.
    if (fight->progress) MapNodeHost::Current().UpdateRecord(*fight, value);
  }
}

void MapNode::OnFightFinished(FightSetup& fight, bool won) { MapNodeHost::Current().BookResult(fight, won); }

bool MapNode::HasFightInState1() const { return CountFightsInState(1) > 0; }

void MapNode::UnloadFights() {
  MapNodeHost& host = MapNodeHost::Current();
  for (size_t i = 0; i < fights_.size();) {
    if (host.IsInUse(*fights_[i])) {
      // Nonzero makes PooledFights search the host's list on the next full load. The number adds
      // up over several unloads until LoadAllFights sets it back to 0.
      ++keptOnUnload_;
      ++i;
      continue;
    }
    host.UnregisterFight(fights_[i]);
    // The next fight moves into position i, so i advances only past fights that are kept.
    fights_.erase(fights_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Drops the fights in use from the node as well; the host's list still holds them. The ids and
  // the fight count remain, so fights can be built again without another SetElement.
  fights_.clear();
  allFightsBuilt_ = false;
  builtCount_ = 0;
}

void MapNode::ReportUnsupported() const { Log::Error("map node operation not supported"); }


}  // namespace riposte
