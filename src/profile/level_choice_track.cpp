/*
 * Turns the configured levels into slots, with at most two items to a level, and moves those slots
 * from hidden to open, taken or passed as choices come in. Load only parses and sorts levels_;
 * Rebuild then derives groups_ and slots_ and replays the recorded choices through OnChoiceTaken.
 * ApplyLevel swaps a level's placeholders for slots with items, and slots_ and the groups share
 * these by pointer. The host callbacks supply rules and profile data, so SetHost has to come
 * before Rebuild for them to count.
 */
#include "profile/level_choice_track.h"

#include <algorithm>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

constexpr char kLevelAttribute[] = "value";
constexpr char kIdAttribute[] = "id";
constexpr char kFirstOption[] = "item";
constexpr char kSecondOption[] = "upgrade";

std::unique_ptr<LevelChoiceTrack>& LevelChoiceTrackSlot() {
  static std::unique_ptr<LevelChoiceTrack> slot;
  return slot;
}

// Slots of one level compare equal, so the stable sort keeps them in option order.
bool ByLevel(const ChoiceSlotPtr& a, const ChoiceSlotPtr& b) { return a->GetLevel() < b->GetLevel(); }

}  // namespace

ChoiceSlot::ChoiceSlot(ItemDefinitionPtr definition, int level, int state, int kind)
    : definition_(std::move(definition)), level_(level), state_(state), kind_(kind) {
  if (definition_) text_ = definition_->text2;
}

std::string ChoiceSlot::GetItemId() const {
  return definition_ ? definition_->GetId() : std::string();
}

// The state is stored before anyone is told, so a listener that reads the slot sees the new value.
// Both notifications go out even when the state is the same as before.
void ChoiceSlot::SetState(int state) {
  state_ = state;
  if (changed) changed(kStateChanged, state);
  changed_event_.Invoke(kStateChanged, state);
}

void ChoiceSlot::SetDefinition(ItemDefinitionPtr definition) {
  definition_ = std::move(definition);
  // The text follows the definition and is emptied with a null one; it is updated before the
  // notifications so that views do not read the old text.
  text_ = definition_ ? definition_->text2 : std::string();
  if (changed) changed(kItemChanged, state_);
  changed_event_.Invoke(kItemChanged, state_);
}

void ChoiceSlot::SetAlias(std::string alias) {
  alias_ = std::move(alias);
  if (changed) changed(kAliasChanged, state_);
  changed_event_.Invoke(kAliasChanged, state_);
}

LevelChoiceTrack& LevelChoiceTrack::Instance() {
  auto& slot = LevelChoiceTrackSlot();
  if (!slot) slot = std::make_unique<LevelChoiceTrack>();
  return *slot;
}

// Drops the host along with the levels; references obtained from Instance() dangle afterwards, and
// the next call creates an empty track.
void LevelChoiceTrack::ResetForTests() {
  LevelChoiceTrackSlot().reset();
}

// Leaves the track without groups and slots until Rebuild runs.
void LevelChoiceTrack::Load(pugi::xml_node element) {
  levels_.clear();
  groups_.clear();
  slots_.clear();
  for (pugi::xml_node levelNode : element.children()) {
    // Comments are no levels.
    if (levelNode.type() != pugi::node_element) continue;
    if (levels_.size() >= kMaxLevels) {
      Log::Error("Level choice track: more levels than allowed; the rest are dropped");
      break;
    }
    ChoiceLevel level;
    level.level = XmlUtils::GetInt(levelNode.attribute(kLevelAttribute), 0);
    for (pugi::xml_node optionNode : levelNode.children()) {
      if (optionNode.type() != pugi::node_element) continue;
      if (level.options.size() >= kMaxOptions) break;
      const std::string_view name = optionNode.name();
      ChoiceOption option;
      option.kind = name == kFirstOption ? 1 : name == kSecondOption ? 2 : 0;
      option.itemId = XmlUtils::GetString(optionNode.attribute(kIdAttribute), "");
      option.level = level.level;
      level.options.push_back(std::move(option));
    }
    levels_.push_back(std::move(level));
  }
  // FindLevelAfter returns the first higher level it meets and Rebuild treats the front as the
  // lowest, so both depend on this ascending order.
  std::stable_sort(levels_.begin(), levels_.end(),
                   [](const ChoiceLevel& a, const ChoiceLevel& b) { return a.level < b.level; });
}

void LevelChoiceTrack::Rebuild() {
  groups_.clear();
  slots_.clear();
  for (const ChoiceLevel& level : levels_) {
    groups_.push_back({level.level, {}});
    // One option gives one placeholder; any other number, zero included, gives two.
    const int placeholders = level.options.size() == 1 ? 1 : 2;
    for (int i = 0; i < placeholders; ++i) {
      auto slot = std::make_shared<ChoiceSlot>(nullptr, level.level, ChoiceSlot::kHidden, 0);
      slots_.push_back(slot);
      groups_.back().slots.push_back(slot);
    }
  }
  // Only the lowest level gets its items here. Later levels keep placeholders until a choice below
  // them is taken, because eligibility depends on what the player owns by then.
  if (!levels_.empty()) ApplyLevel(levels_.front());
  if (!slots_.empty()) {
    const int first = slots_.front()->GetLevel();
    for (const ChoiceSlotPtr& slot : slots_) {
      // slots_ is sorted by level, so the first different level ends the run.
      if (slot->GetLevel() != first) break;
      slot->SetState(ChoiceSlot::kOpen);
    }
  }
  if (host_.takenChoices) {
    for (const TakenChoice& choice : host_.takenChoices()) OnChoiceTaken(choice);
  }
}

ChoiceGroup* LevelChoiceTrack::GroupOf(int level) {
  for (ChoiceGroup& group : groups_) {
    if (group.level == level) return &group;
  }
  return nullptr;
}

// For an option of level 5, kind 1 passes when the item is not owned or owned at 5 or above, and
// kind 2 when it is owned at 5 or below. Kind 0 never passes.
bool LevelChoiceTrack::IsEligible(const ChoiceOption& option) const {
  const std::optional<int> owned = host_.ownedLevel ? host_.ownedLevel(option.itemId) : std::nullopt;
  if (option.kind == 1) return !owned || *owned >= option.level;
  if (option.kind == 2) return owned && *owned <= option.level;
  return false;
}

void LevelChoiceTrack::SortSlots() { std::stable_sort(slots_.begin(), slots_.end(), ByLevel); }

void LevelChoiceTrack::ApplyLevel(const ChoiceLevel& level) {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                              [&](const ChoiceSlotPtr& s) { return s->GetLevel() == level.level; }),
               slots_.end());
  ChoiceGroup* group = GroupOf(level.level);
  if (group) group->slots.clear();
  int collected = 0;
  for (const ChoiceOption& option : level.options) {
    if (collected == 2) break;
    if (!IsEligible(option)) continue;
    // Counted before the definition lookup, so an eligible option without a definition still uses
    // up one of the two places and the level ends up with fewer slots.
    ++collected;
    ItemDefinitionPtr definition = host_.findDefinition ? host_.findDefinition(option.itemId) : nullptr;
    if (!definition) continue;
    const int kind = option.kind == 1 ? 1 : option.kind == 2 ? 2 : 0;
    auto slot = std::make_shared<ChoiceSlot>(definition, option.level, ChoiceSlot::kHidden, kind);
    slots_.push_back(slot);
    if (group) group->slots.push_back(slot);
  }
  // New slots were appended at the end, while Rebuild expects the lowest level in front.
  SortSlots();
}

void LevelChoiceTrack::OnChoiceTaken(const TakenChoice& choice) {
  // Done before ApplyLevel, whose definition lookups for the next level should no longer meet the
  // taken item in the pool.
  if (host_.removeFromPool) host_.removeFromPool(choice.itemId);
  if (const ChoiceLevel* next = FindLevelAfter(choice.level)) {
    const ChoiceLevel copy = *next;
    ApplyLevel(copy);
  }
  // Finds the lowest slot level above the choice: with slots at 2, 5 and 8, a choice at 2 opens
  // those at 5. ApplyLevel has to run earlier, since it creates its slots hidden.
  std::optional<int> nextLevel;
  for (const ChoiceSlotPtr& slot : slots_) {
    if (slot->GetLevel() == choice.level) {
      slot->SetState(slot->GetItemId() == choice.itemId ? ChoiceSlot::kTaken : ChoiceSlot::kPassed);
    } else if (slot->GetLevel() > choice.level && (!nextLevel || slot->GetLevel() < *nextLevel)) {
      nextLevel = slot->GetLevel();
    }
  }
  if (!nextLevel) return;
  for (const ChoiceSlotPtr& slot : slots_) {
    if (slot->GetLevel() == *nextLevel) slot->SetState(ChoiceSlot::kOpen);
  }
}

int LevelChoiceTrack::GetReachedCount() const {
  const int player = host_.playerLevel ? host_.playerLevel() : 0;
  int count = 0;
  for (const ChoiceLevel& level : levels_) {
    if (level.level <= player) ++count;
  }
  return count;
}

std::vector<ChoiceSlotPtr> LevelChoiceTrack::GetSlotsOfLevel(int level) const {
  std::vector<ChoiceSlotPtr> out;
  for (const ChoiceSlotPtr& slot : slots_) {
    if (slot->GetLevel() == level) out.push_back(slot);
  }
  return out;
}

ChoiceSlotPtr LevelChoiceTrack::FindSlot(const std::string& itemId) const {
  for (const ChoiceSlotPtr& slot : slots_) {
    // Placeholders have no definition and report an empty id, so they are skipped rather than
    // matched by an empty search.
    if (slot->GetDefinition() && slot->GetItemId() == itemId) return slot;
  }
  return nullptr;
}

const ChoiceGroup* LevelChoiceTrack::FindGroup(int level) const {
  for (const ChoiceGroup& group : groups_) {
    if (group.level == level) return &group;
  }
  return nullptr;
}

const ChoiceGroup* LevelChoiceTrack::FindGroupAfter(int level) const {
  for (const ChoiceGroup& group : groups_) {
    if (group.level > level) return &group;
  }
  return nullptr;
}

const ChoiceLevel* LevelChoiceTrack::FindLevelAfter(int level) const {
  for (const ChoiceLevel& l : levels_) {
    if (l.level > level) return &l;
  }
  return nullptr;
}

}  // namespace riposte
