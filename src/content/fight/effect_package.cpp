/*
 * Reads an effect package from XML and applies, removes, searches and preloads its contents. Read
 * fills the lists of triggers, items, extra items and records; the other methods walk those lists
 * and leave the work on each item to the EffectItemOps that Ops returns. Apply handles each entry
 * through a resolved receiver and stops at the first failure, while ApplyItems and RemoveItems
 * share one recursive walk that skips bad entries and goes on. Null entries are stepped over, and
 * a package without lists is treated as an empty one.
 */
#include "content/internal/fight/effect_package.h"

#include <utility>

#include "core/sound/sound_facade.h"
#include "device/file_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace en = effect_package_names;

namespace {

constexpr const char* kTypeMismatch = "Effect item of the wrong type for its kind ";
constexpr const char* kTooDeep = "Effect item groups nested too deep";
constexpr const char* kTooMany = "Effect package list too long, entries skipped: ";

// Other kinds are passed over by the walk without an error; only these three reach its type check.
bool KindWalked(int kind) {
  return kind == static_cast<int>(EffectItemKind::StatChange) ||
         kind == static_cast<int>(EffectItemKind::Group) ||
         kind == static_cast<int>(EffectItemKind::OwnEffect);
}

}  // namespace

EffectItemOps& EffectPackage::Ops() const {
  // The absent ops keep no state: one serves every package without its own.
  static EffectItemOps absent;
  return itemOps ? *itemOps : absent;
}

// Gives the first trigger with this code, or null. The list keeps ownership, so the pointer is
// good only while the entry lives.
const TriggerEntry* EffectLists::FindTrigger(int kind) const {
  for (const auto& t : Triggers) {
    if (t && t->GetCode() == kind) return t.get();
  }
  return nullptr;
}

std::shared_ptr<EffectPackage> EffectPackage::Read(pugi::xml_node element) {
  auto package = std::make_shared<EffectPackage>();
  package->Name = element.attribute(en::kName).value();
  // A newly made package must already have its lists; they are used here without a test.
  EffectLists& lists = *package->lists_;
  // The count is the size of the list filled so far, so repeated sections share one limit. Extra
  // aliases are logged one by one, while the other lists stop at the limit and log once per
  // section.
  const auto capped = [&](size_t count, const char* list) {
    if (count < kMaxEntries) return false;
    Log::Error(std::string(kTooMany) + list + " of " + package->Name);
    return true;
  };
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == en::kAlias) {
      if (capped(package->Aliases.size(), en::kAlias)) continue;
      package->Aliases.emplace_back(child.attribute(en::kName).value());
    } else if (name == en::kTriggers) {
      for (pugi::xml_node t : child.children()) {
        if (t.type() != pugi::node_element) continue;
        if (capped(lists.Triggers.size(), en::kTriggers)) break;
        std::unique_ptr<TriggerEntry> trigger = TriggerEntry::Create(t);
        if (!trigger) continue;  // the trigger factory logged it
        trigger->Load(t);
        lists.Triggers.push_back(std::move(trigger));
      }
    } else if (name == en::kItems || name == en::kExtraItems) {
      EffectItems& target = name == en::kItems ? lists.Items : lists.ExtraItems;
      const auto& read = FightModifierHooks::ListReader();
      // Without a registered list reader the item sections are left out, while the rest of the
      // package still loads.
      if (!read) continue;
      for (auto& entry : read(child)) {
        if (capped(target.size(), child.name())) break;
        if (entry) target.push_back(std::move(entry));
      }
    } else if (name == en::kRecords) {
      for (pugi::xml_node r : child.children()) {
        if (r.type() != pugi::node_element) continue;
        if (capped(lists.Records.size(), en::kRecords)) break;
        if (auto record = MoveEvent::Create(r)) lists.Records.push_back(std::move(record));
      }
    }
  }
  return package;
}

// Compares the codes alone; two triggers with different contents but the same code count as equal.
bool EffectPackage::HasTrigger(const TriggerEntry& trigger) const {
  if (!lists_) return false;
  for (const auto& t : lists_->Triggers) {
    if (t && t->GetCode() == trigger.GetCode()) return true;
  }
  return false;
}

// Null items mean the package's own Items. The owner, if given, is linked before the checks, even
// when there is nothing to check. An empty list passes.
bool EffectPackage::CanApply(EffectTarget* target, const EffectItems* items,
                             EffectTarget* owner) const {
  EffectItemOps& ops = Ops();
  if (items == nullptr) items = lists_ ? &lists_->Items : nullptr;
  if (owner != nullptr) ops.LinkOwner(owner, target);
  if (items == nullptr) return true;
  for (const auto& entry : *items) {
    if (entry && !ops.Check(*entry, target)) return false;
  }
  return true;
}

// Entries are applied one at a time and nothing is rolled back here: with three items and a
// failure in the second, the first stays applied and the third is not tried.
bool EffectPackage::Apply(EffectTarget* target, const EffectItems* items,
                          EffectTarget* owner) const {
  EffectItemOps& ops = Ops();
  if (items == nullptr) items = lists_ ? &lists_->Items : nullptr;
  if (items == nullptr) return true;
  for (const auto& entry : *items) {
    if (!entry) continue;
    // Merge can leave an entry shared between packages, so the value read here is put back when no
    // receiver is found, when applying throws and after a normal return.
    const int saved = ops.GetValue(*entry);
    EffectTarget* receiver = ops.ResolveReceiver(*entry, target, saved);
    if (receiver == nullptr) {
      ops.SetValue(*entry, saved);
      return false;
    }
    ops.LinkOwner(owner, receiver);
    bool applied = false;
    try {
      applied = entry->GetKind() == static_cast<int>(EffectItemKind::Group)
                    ? ops.ApplyGroup(*entry, receiver)
                    : ops.Apply(*entry, receiver);
    } catch (...) {
      ops.SetValue(*entry, saved);
      throw;
    }
    ops.SetValue(*entry, saved);
    if (!applied) return false;
  }
  return true;
}

void EffectPackage::ApplyItems(const EffectItems& items, EffectTarget* target, float a, float b,
                               float c, EffectTarget* owner, EffectTarget* extra) const {
  // The context is a local, so its address is good only during the walk.
  EffectItemOps::Context context;
  context.target = target;
  context.values[0] = a;
  context.values[1] = b;
  context.values[2] = c;
  context.owner = owner;
  context.extra = extra;
  WalkItemsAt(items, &context, 0);
}

void EffectPackage::RemoveItems(const EffectItems& items) const { WalkItemsAt(items, nullptr, 0); }

// Applying and removing walk the groups alike; without a context the leaves are removed.
void EffectPackage::WalkItemsAt(const EffectItems& items, const EffectItemOps::Context* applying,
                                int depth) const {
  EffectItemOps& ops = Ops();
  for (const auto& entry : items) {
    if (!entry) continue;
    const int kind = entry->GetKind();
    if (!KindWalked(kind)) continue;
    // The kind number and the real type must agree before the entry goes to an operation for that
    // kind; a mismatch costs only this entry.
    if (!ops.IsTypeOfKind(*entry, kind)) {
      Log::Error(kTypeMismatch + std::to_string(kind));
      continue;
    }
    if (kind == static_cast<int>(EffectItemKind::StatChange)) {
      if (applying) {
        ops.ApplyStat(*entry, *applying);
      } else {
        ops.RemoveStat(*entry);
      }
    } else if (kind == static_cast<int>(EffectItemKind::OwnEffect)) {
      if (applying) {
        ops.ApplyOwnEffect(*entry, *applying);
      } else {
        ops.RemoveOwnEffect(*entry);
      }
    } else if (const EffectItems* group = ops.GroupEntries(*entry)) {
      // The top list has depth 0 and a list at kMaxGroupDepth is still walked, but groups inside
      // it are not opened. This also ends the walk for a group that contains itself.
      if (depth >= kMaxGroupDepth) {
        Log::Error(kTooDeep);
        continue;
      }
      WalkItemsAt(*group, applying, depth + 1);
    }
  }
}

// Items are applied before sprites start, and Deactivate keeps the same order. ExtraItems are not
// used by either.
void EffectPackage::Activate(EffectTarget* target, float a, float b, float c,
                             EffectTarget* owner) const {
  if (!lists_) return;
  ApplyItems(lists_->Items, target, a, b, c, owner, nullptr);
  EffectItemOps& ops = Ops();
  for (const auto& record : lists_->Records) {
    // The cast gives null for a null record as well as for one of another type, so no separate
    // test is needed.
    if (auto* sprite = dynamic_cast<const SpriteEvent*>(record.get())) ops.StartSprite(*sprite, target);
  }
}

void EffectPackage::Deactivate(EffectTarget* target) const {
  if (!lists_) return;
  RemoveItems(lists_->Items);
  EffectItemOps& ops = Ops();
  for (const auto& record : lists_->Records) {
    if (auto* sprite = dynamic_cast<const SpriteEvent*>(record.get())) ops.StopSprite(*sprite, target);
  }
}

// Visits an entry's own effect before the entries of its group. The visitor returns true to stop,
// and that true is passed up through every level of the recursion.
bool EffectPackage::VisitEffectsAt(const EffectItems& items, const EffectVisitor& visit, int depth) const {
  EffectItemOps& ops = Ops();
  for (const auto& entry : items) {
    if (!entry) continue;
    std::any effect = ops.ToEffect(*entry);
    if (effect.has_value() && visit(std::move(effect))) return true;
    if (entry->GetKind() != static_cast<int>(EffectItemKind::Group)) continue;
    const EffectItems* group = ops.GroupEntries(*entry);
    if (group == nullptr) continue;
    if (depth >= kMaxGroupDepth) {
      Log::Error(kTooDeep);
      continue;
    }
    if (VisitEffectsAt(*group, visit, depth + 1)) return true;
  }
  return false;
}

std::any EffectPackage::FindFirstEffect() const {
  std::any out;
  if (lists_) {
    VisitEffectsAt(lists_->Items, [&out](std::any effect) {
      out = std::move(effect);
      return true;
    }, 0);
  }
  return out;
}

std::vector<std::any> EffectPackage::CollectEffects() const {
  std::vector<std::any> out;
  if (lists_) {
    VisitEffectsAt(lists_->Items, [&out](std::any effect) {
      out.push_back(std::move(effect));
      return false;
    }, 0);
  }
  return out;
}

// Both the kind number and the concrete type must match. The result is still owned by entry.
FightModifier* EffectPackage::AsKind4(const FightModifierPtr& entry) const {
  if (!entry || entry->GetKind() != static_cast<int>(EffectItemKind::Kind4)) return nullptr;
  return Ops().IsTypeOfKind(*entry, 4) ? entry.get() : nullptr;
}

void EffectPackage::PreloadSprites() const {
  if (!lists_) return;
  EffectItemOps& ops = Ops();
  for (const auto& record : lists_->Records) {
    auto* sprite = dynamic_cast<const SpriteEvent*>(record.get());
    if (sprite == nullptr) continue;
    // The sprite name comes from data: it must stay inside the effects folder.
    if (!FileUtils::IsPlainFileName(sprite->spriteName)) {
      Log::Error("Effect package sprite name refused: " + sprite->spriteName);
      continue;
    }
    ops.PreloadAnimation(std::string(en::kSpritePrefix) + sprite->spriteName);
  }
}

void EffectPackage::PreloadSounds() const {
  if (!lists_) return;
  for (const auto& record : lists_->Records) {
    if (auto* sound = dynamic_cast<const SoundEvent*>(record.get())) {
      for (const auto& name : sound->soundNames) SoundFacade::EnsureLoaded(name);
    }
  }
}

// Only the pointers are copied, so both packages then share the entries. Name and Aliases stay as
// they are, and kMaxEntries is not applied.
void EffectPackage::Merge(const EffectLists* other) {
  if (!lists_ || other == nullptr) return;
  // Copies first, so merging a package's lists into themselves doubles them once.
  const EffectLists copy = *other;
  lists_->Triggers.insert(lists_->Triggers.end(), copy.Triggers.begin(), copy.Triggers.end());
  lists_->Items.insert(lists_->Items.end(), copy.Items.begin(), copy.Items.end());
  lists_->ExtraItems.insert(lists_->ExtraItems.end(), copy.ExtraItems.begin(), copy.ExtraItems.end());
  lists_->Records.insert(lists_->Records.end(), copy.Records.begin(), copy.Records.end());
}

// Looks in Aliases only; the package's Name is not compared.
bool EffectPackage::HasAlias(const std::string& name) const {
  for (const auto& alias : Aliases) {
    if (alias == name) return true;
  }
  return false;
}

}  // namespace riposte
