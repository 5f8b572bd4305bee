#pragma once
// Effect packages of a fighter definition: a named set of triggers, item entries (the item
// definitions' fight modifiers) and move events (sounds and sprite effects), with aliases.
// What an item entry does to its target belongs to the item family; it is reached through
// the package's EffectItemOps, handed by its owner. Without it every entry is accepted, resolves
// no receiver and converts to no effect.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "content/fight/move_events.h"
#include "content/fight/trigger_entry.h"

namespace riposte {

namespace effect_package_names {
inline constexpr const char* kName = "name";
inline constexpr const char* kAlias = "alias";
inline constexpr const char* kTriggers = "triggers";
inline constexpr const char* kItems = "items";
inline constexpr const char* kExtraItems = "extra";
inline constexpr const char* kRecords = "events";
// The animation of a sprite record is named by this prefix and its sprite name.
inline constexpr const char* kSpritePrefix = "effects/";
}  // namespace effect_package_names

// Whatever an effect is applied to (a loadout, a fighter); the item family knows the types.
class EffectTarget {
 public:
  virtual ~EffectTarget() = default;
};

// The item entry kinds the package walks itself.
enum class EffectItemKind : int { StatChange = 2, Kind4 = 4, Group = 8, OwnEffect = 22 };
// The move event kinds the package reads: sounds and sprite effects.
inline constexpr int kSoundRecordKind = 4;
inline constexpr int kSpriteRecordKind = 5;

using EffectItems = std::vector<FightModifierPtr>;

class EffectItemOps {
 public:
  virtual ~EffectItemOps() = default;
  virtual bool Check(FightModifier& entry, EffectTarget* target) {
    (void)entry, (void)target;
    return true;
  }
  virtual int GetValue(const FightModifier& entry) const {
    (void)entry;
    return 0;
  }
  virtual void SetValue(FightModifier& entry, int value) { (void)entry, (void)value; }
  virtual EffectTarget* ResolveReceiver(FightModifier& entry, EffectTarget* target, int value) {
    (void)entry, (void)target, (void)value;
    return nullptr;
  }
  virtual void LinkOwner(EffectTarget* owner, EffectTarget* receiver) { (void)owner, (void)receiver; }
  // The group rule (kind 8) and an entry's own apply, with the entry's application context.
  virtual bool ApplyGroup(FightModifier& entry, EffectTarget* receiver) {
    (void)entry, (void)receiver;
    return false;
  }
  virtual bool Apply(FightModifier& entry, EffectTarget* receiver) {
    (void)entry, (void)receiver;
    return false;
  }
  // Whether the entry's class is the one its kind number says (2, 4, 8 or 22).
  virtual bool IsTypeOfKind(const FightModifier& entry, int kind) const {
    (void)entry, (void)kind;
    return false;
  }
  // The entries of a group entry (kind 8); null when it has none.
  virtual const EffectItems* GroupEntries(const FightModifier& entry) const {
    (void)entry;
    return nullptr;
  }
  struct Context {
    EffectTarget* target = nullptr;
    float values[3] = {0.0f, 0.0f, 0.0f};
    EffectTarget* owner = nullptr;
    EffectTarget* extra = nullptr;
  };
  virtual void ApplyStat(FightModifier& entry, const Context& context) { (void)entry, (void)context; }
  virtual void RemoveStat(FightModifier& entry) { (void)entry; }
  virtual void ApplyOwnEffect(FightModifier& entry, const Context& context) {
    (void)entry, (void)context;
  }
  virtual void RemoveOwnEffect(FightModifier& entry) { (void)entry; }
  // The entry as an effect of the item family; empty when it is none.
  virtual std::any ToEffect(const FightModifier& entry) const {
    (void)entry;
    return {};
  }
  // A sprite record's effect for the target starts or stops.
  virtual void StartSprite(const SpriteEvent& record, EffectTarget* target) { (void)record, (void)target; }
  virtual void StopSprite(const SpriteEvent& record, EffectTarget* target) { (void)record, (void)target; }
  // Loads an animation by name (the sprite name cache); nothing by default.
  virtual void PreloadAnimation(const std::string& name) { (void)name; }

};

class EffectLists {
 public:
  std::vector<std::shared_ptr<TriggerEntry>> Triggers;
  EffectItems Items;
  EffectItems ExtraItems;
  std::vector<std::shared_ptr<MoveEvent>> Records;

  // The first trigger of that code, or null.
  const TriggerEntry* FindTrigger(int kind) const;
};

class EffectPackage {
 public:
  static constexpr size_t kMaxEntries = 256;
  static constexpr int kMaxGroupDepth = 16;

  EffectPackage() : lists_(std::make_shared<EffectLists>()) {}
  virtual ~EffectPackage() = default;

  // The package of an element: its name, aliases and four lists (each list at most kMaxEntries,
  // further entries skipped with an error line). Item entries come from the item family's
  // reader (FightModifierHooks); none without it.
  static std::shared_ptr<EffectPackage> Read(pugi::xml_node element);

  std::vector<std::string> Aliases;
  std::string Name;
  // What the item entries do to their targets (the item family's); null: one that does nothing.
  std::shared_ptr<EffectItemOps> itemOps;
  const std::shared_ptr<EffectLists>& Lists() const { return lists_; }
  void SetLists(std::shared_ptr<EffectLists> lists) { lists_ = std::move(lists); }

  virtual bool HasTrigger(const TriggerEntry& trigger) const;
  virtual bool CanApply(EffectTarget* target, const EffectItems* items, EffectTarget* owner) const;
  // Each entry's value is put back after the entry, whether it applied or not.
  virtual bool Apply(EffectTarget* target, const EffectItems* items, EffectTarget* owner) const;
  virtual void ApplyItems(const EffectItems& items, EffectTarget* target, float a, float b,
                          float c, EffectTarget* owner, EffectTarget* extra) const;
  virtual void RemoveItems(const EffectItems& items) const;
  virtual void Activate(EffectTarget* target, float a, float b, float c, EffectTarget* owner) const;
  virtual void Deactivate(EffectTarget* target) const;
  std::any FindFirstEffect() const;
  std::vector<std::any> CollectEffects() const;
  FightModifier* AsKind4(const FightModifierPtr& entry) const;
  void PreloadSprites() const;
  void PreloadSounds() const;
  void Merge(const EffectLists* other);
  bool Matches(const std::string& name) const { return Name == name || HasAlias(name); }
  bool HasAlias(const std::string& name) const;
  virtual void OnBound() {}
  virtual void OnReleased() {}

 private:
  void WalkItemsAt(const EffectItems& items, const EffectItemOps::Context* applying, int depth) const;
  // Returns true as soon as the visitor asks to stop.
  using EffectVisitor = std::function<bool(std::any)>;
  bool VisitEffectsAt(const EffectItems& items, const EffectVisitor& visit, int depth) const;
  EffectItemOps& Ops() const;

  std::shared_ptr<EffectLists> lists_;
};

}  // namespace riposte
