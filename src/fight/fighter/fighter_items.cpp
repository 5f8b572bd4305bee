// The fighter's items: the temporary item of a collapse, the pose nodes its moves resolve by
// name, the loadouts of spawned children, and the developer's bare skeleton.
#include <memory>

#include "content/items/shop_item.h"
#include "device/build_config.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/loadout/player_loadout.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// The index of a named node of the pose in skeleton, with its mirror; -1 (and a warning) when
// the skeleton lacks the node.
void ResolveNode(const Skeleton& skeleton, const std::string& nodeName, const MoveData& move, int& index,
                 int& mirrored) {
  index = skeleton.IndexOfNode(nodeName);
  if (index < 0) {
    Log::Warning("Fighter: no node " + nodeName + " for move " + move.name());
    mirrored = -1;
    return;
  }
  mirrored = skeleton.GetMirrorIndex(index);
}

// Resolves the pose nodes of move with skeletonOf giving the skeleton of a role.
template <class SkeletonOf>
void ResolvePose(MoveData& move, SkeletonOf&& skeletonOf) {
  MovePose& pose = move.Components.Pose;
  if (!pose.present) return;
  if (pose.sourceNode == -1 && pose.sourceKind == 1) {
    if (const Skeleton* s = skeletonOf(pose.sourceRef)) {
      ResolveNode(*s, pose.sourceSide, move, pose.sourceNode, pose.sourceNodeMirrored);
    }
  }
  if ((pose.targetNode == -1 || pose.targetRef == 2) && pose.targetKind == 1) {
    const Skeleton* s = skeletonOf(pose.targetRef);
    if (s == nullptr) {
      Log::Error("Fighter: no fighter to place move " + move.name() + " against");
      pose.targetNode = 0;
    } else {
      ResolveNode(*s, pose.targetSide, move, pose.targetNode, pose.targetNodeMirrored);
    }
  }
}

}  // namespace

void Fighter::ResolveEffectNodes() {
  for (const auto& move : moves) {
    if (move) ResolvePose(*move, [this](int role) { return GetSkeletonOf(role); });
  }
}

void Fighter::ResolveMovesAgainst(Fighter& other) {
  if (&other == this) return;
  // Moves aimed at the opponent take the other fighter's body; their own stay as resolved.
  auto against = [](Fighter& self, Fighter& target) {
    for (const auto& move : self.moves) {
      if (!move) continue;
      ResolvePose(*move, [&](int role) -> const Skeleton* {
        return role == 2 ? target.skeleton.get() : self.GetSkeletonOf(role);
      });
    }
  };
  against(other, *this);
  against(*this, other);
}

void Fighter::ApplyItem(const std::shared_ptr<ShopItem>& itemArg, bool keep, bool rebuild, bool ownValue) {
  // A copy: the argument may be replacedItem itself, which this call overwrites.
  const ShopItemPtr item = itemArg;
  if (!item || !loadout) return;
  ShopItemPtr current = loadout->GetSlotItem(item->GetSlotKey(), item->GetSubKey());
  if (!current || current->Id == item->Id) return;
  replacedItem = keep ? current : nullptr;
  loadout->SetSlotItem(item->GetSlotKey(), item);
  const KnockdownRules& k = FightRulesSource::Get().GetKnockdownRules();
  if (!k.collapseStatKey.empty()) {
    int32_t value = k.collapseStatValue;
    if (ownValue) {
      // An item without the stat leaves the loadout's value alone.
      if (!item->Stats.Apply(k.collapseStatKey, value, false, false)) loadout->TryGetStatValue(k.collapseStatKey, value);
    }
    loadout->SetStatValue(k.collapseStatKey, value);
  }
  if (rebuild) {
    Ptr other = GetOpponent();
    RebuildMoves(loadout->GetItems(), loadout->CollectEffects(),
                 other && other->loadout ? other->loadout->CollectEffects() : std::vector<EffectPtr>{});
  }
}

int Fighter::GetTeamSign() const {
  if (!loadout || !loadout->team) return -1;
  return loadout->team->name == kTeamName ? 1 : -1;
}

bool Fighter::IsSpecialKind() const { return loadout && loadout->kind && loadout->kind->name == kSpecialKindName; }

std::shared_ptr<FighterLoadout> Fighter::BuildChildLoadout(const std::vector<ChildItemEntry>& entries) {
  auto child = std::make_shared<SpawnedLoadout>();
  for (const ChildItemEntry& entry : entries) AddChildItem(entry, *child);
  child->RefreshItems();
  child->RefreshStats();
  return child;
}

void Fighter::AddChildItem(const ChildItemEntry& entry, FighterLoadout& childLoadout) {
  ShopItemPtr instance;
  if (!entry.catalogId.empty()) {
    if (ShopItemPtr item = LoadoutSources::Get().catalogItem(entry.catalogId)) {
      instance = item->NewInstance();
    } else {
      Log::Error("Fighter: no catalogue item " + entry.catalogId + " for a child");
    }
  }
  if (!instance && !entry.loadoutKey.empty() && loadout) {
    int seen = 0;
    for (const ShopItemPtr& item : loadout->GetNamedSlotItems()) {
      if (!item || item->GetSlotKey() != entry.loadoutKey) continue;
      if (seen++ == entry.index) {
        instance = item->NewInstance();
        break;
      }
    }
  }
  if (!instance) return;
  childLoadout.PutOn(instance->GetSlotKey(), instance);
}

void Fighter::CreateBareSkeleton() {
  if (!BuildConfig::IsDebugMode()) return;
  skeleton = std::make_shared<Skeleton>(FightRulesSource::Get().RootNodeName());
}

}  // namespace riposte
