#pragma once
// The fight modifier kinds whose records are the game data's own: a choice (3), a body node kept
// inside bounds (8), the first event deciding for the player (17), an effect taken away (25),
// set-up overrides (29), items given to a side (0, 2), records of
// one id (4, 38, 39), seven numbers (33), a list (22) and a flag deciding for its own side (28).
// Kinds 6, 9, 10, 13, 16, 21 and 23 are in fight_event_entries.h, stat_bonus_entry.h and
// blinking_item.h.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "content/fight/tracked_entry_values.h"
#include "content/items/shop_item.h"
#include "data/move_lookup.h"

namespace riposte {

class AnchorNode;
class ItemRecord;

// Kind 3: one of five choice words, 0 to 4; 5 for another word.
class ChoiceModifier : public FightModifier {
 public:
  explicit ChoiceModifier(pugi::xml_node element);
  static int ParseChoice(pugi::xml_node element);
  int GetChoice() const { return choice_; }
  // The per-fight event tracker switches on it by this name.
  int GetSubKind() const { return choice_; }

 private:
  int choice_;
};

// A side-bound modifier with a list of move names read from its children.
class MoveFilterModifier : public SidedFightModifier {
 public:
  MoveFilterModifier(int kind, int side, pugi::xml_node element);
  bool AcceptsMove(const std::string& move) const;
  FightModifierPtr Clone() const override;
  const std::vector<std::string>& GetMoves() const { return moves_; }

  // The moves of the named groups of the fight definitions (in the groups' order, unknown
  // groups adding none), gathered when the entry is made.
  const std::vector<std::shared_ptr<MoveAiTarget>>& GetMembers() const { return members_; }
  // A listed move's name, or a member's name or alias.
  bool ContainsName(std::string_view name) const;
  // False for none; else whether the move's name is contained.
  bool Matches(const MoveAiTarget* move) const { return move != nullptr && ContainsName(move->name()); }

 private:
  std::vector<std::string> moves_;
  std::vector<std::shared_ptr<MoveAiTarget>> members_;
};
using GroupedEquipmentDef = MoveFilterModifier;

// Kind 8: a body node of its side's fighter must stay inside bounds while armed; leaving them
// decides the round once (the side that left loses). An axis the element does not configure
// has no bounds.
class BodyBoundsModifier : public MoveFilterModifier {
 public:
  static constexpr float kOpenLow = -100000.0f;
  static constexpr float kOpenHigh = 100000.0f;

  BodyBoundsModifier(int side, pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  void Prepare(const ModifierFightContext& context) override;
  void Reset() override { armed_ = false; }
  void OnRoundEnd() override { armed_ = false; }
  bool Check(const FightEvent& event) override;
  FightModifierPtr Clone() const override;

  bool IsArmed() const { return armed_; }
  // The bounds test at a position already offset into stage space.
  bool OutsideAt(float x, float y);
  float lowX = kOpenLow, highX = kOpenHigh, highY = kOpenHigh, lowY = kOpenLow;

 private:
  bool TestBounds();

  float xOffset_ = 0.0f;
  float yOffset_ = 0.0f;
  const AnchorNode* node_ = nullptr;
  std::string nodeName_;
  bool armed_ = false;
};

// Kind 25: the id of a definition to take away from its side's fighter.
class RemoveEffectModifier : public SidedFightModifier {
 public:
  RemoveEffectModifier(int side, pugi::xml_node element);
  const std::string& GetEffectId() const { return effectId_; }
  FightModifierPtr Clone() const override;

 private:
  std::string effectId_;
};

// Kind 29: round wins needed and round duration for the set-up; -1 keeps the set-up's value.
class SetupOverrideModifier : public FightModifier {
 public:
  explicit SetupOverrideModifier(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  int32_t GetWinsNeeded() const { return winsNeeded_; }
  int32_t GetRoundDuration() const { return roundDuration_; }

 private:
  int32_t winsNeeded_ = -1;
  int32_t roundDuration_ = -1;
};

// Kinds 0 and 2: an item given to a side for the fight. Kind 0 makes its own owned-item record
// from the element's item attributes; the record's save node lives in a document of the
// modifier's own, so making or cloning a modifier never changes the data it was read from.
class ItemGrantModifier : public FightModifier {
 public:
  ItemGrantModifier(pugi::xml_node element, bool loadItem);
  virtual void LoadItem(pugi::xml_node element);

  // The owned-item record made or picked for the modifier (made by the game state; none
  // until one is installed).
  const std::shared_ptr<ItemRecord>& GetItem() const { return item_; }
  // The catalogue item of that record and the record's level.
  const ShopItemPtr& GetItemDefinition() const { return itemDefinition_; }
  int32_t GetItemLevel() const { return itemLevel_; }
  bool GetAllowUnowned() const { return allowUnowned_; }
  void SetAllowUnowned(bool allow) { allowUnowned_ = allow; }
  bool GetExclusive() const { return exclusive_; }
  int GetSide() const { return side_; }
  void SetSide(int side) { side_ = side; }
  // Whether an owned item (its definition and display definition) may stand beside this one:
  // false for the same id, category or sub-category, else when its player level reaches the
  // item's level.
  bool CheckItem(const ShopItem& theirs, const ShopItem& theirsDisplay) const;
  // The save node of the record (a child of the modifier's own document).
  pugi::xml_node GetSaveNode() const { return saveNode_; }

 protected:
  void SetPicked(std::shared_ptr<ItemRecord> record, ShopItemPtr definition, int32_t level);

 private:
  std::shared_ptr<ItemRecord> item_;
  ShopItemPtr itemDefinition_;
  int32_t itemLevel_ = 0;
  bool allowUnowned_ = false;
  bool exclusive_ = false;
  int side_ = 1;
  std::shared_ptr<pugi::xml_document> saveDocument_;
  pugi::xml_node saveNode_;
};
// The factory's second kind-0 name: the grant with its allow-unowned flag set.
using ModeModifierVariant = ItemGrantModifier;

// Kind 2: a random owned item of a category, drawn again by the fight code.
class RandomOwnedItemModifier : public ItemGrantModifier {
 public:
  explicit RandomOwnedItemModifier(pugi::xml_node element);
  void LoadItem(pugi::xml_node element) override { (void)element; }
  void PickItem();
  const std::string& GetCategory() const { return category_; }

 private:
  std::string category_;
};

// Kinds 4, 38 and 39: one id text.
class IdModifier : public FightModifier {
 public:
  IdModifier(int kind, pugi::xml_node element);
  const std::string& GetId() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }

 private:
  std::string id_;
};

// Kind 33: seven numbers.
class FloatSetModifier : public FightModifier {
 public:
  explicit FloatSetModifier(pugi::xml_node element);
  float Value1 = 0.0f, Value2 = 0.0f, Value3 = 0.0f, Value4 = 0.0f, Value5 = 0.0f, Value6 = 0.0f,
        Value7 = 0.0f;
};

// Kind 22: child modifiers the tracker registers one by one.
// Kind 22: a list of modifiers switched on and off together; the tracker and the set-up
// register its children one by one. A list without children has an empty list, never none.
class FightModifierList : public FightModifier {
 public:
  explicit FightModifierList(pugi::xml_node element);
  const std::vector<FightModifierPtr>& GetChildren() const { return children_; }
  // Its own flag, then every child's, whatever each had.
  void SetEnabled(bool flag) override;

 private:
  std::vector<FightModifierPtr> children_;
};
using ListModifier = FightModifierList;

// Kind 34: while its flag is set and it is active, the fight keeps the other side's fighter
// invulnerable. It listens to event 10, which is never raised: the list is what the fight reads.
class Kind34EquipmentDef : public SidedFightModifier, public TrackedEntryValues {
 public:
  static constexpr int kKind = 34;
  Kind34EquipmentDef(int side, pugi::xml_node element);
  FightModifierPtr Clone() const override;
  void SetFlag(bool on = true) { flag_ = on; }
  bool GetFlag() const { return flag_; }
  bool Invulnerable() const override { return flag_; }

 private:
  bool flag_ = false;
};

// Kind 28: decides the round for its own side on an event 6 whose second flag is set.
class EventFlagModifier : public SidedFightModifier {
 public:
  EventFlagModifier(int side, pugi::xml_node element);
  bool Check(const FightEvent& event) override;
  FightModifierPtr Clone() const override;
};

}  // namespace riposte
