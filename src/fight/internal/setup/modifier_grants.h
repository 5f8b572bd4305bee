#pragma once
// The game data's item grants (kinds 0 and 2) as the loadout equips them: the set-up hands its
// item entries over through this view.
#include <memory>
#include <string>

#include "content/config/fight_modifier.h"
#include "content/config/modifier_kinds.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class ModifierItemGrant : public ItemGrantSource {
 public:
  explicit ModifierItemGrant(std::shared_ptr<ItemGrantModifier> grant) : grant_(std::move(grant)) {}

  bool AppliesAtLevel(int level) const override { return grant_->LevelInRange(level); }
  bool IsActiveNow() const override { return grant_->IsEnabled(); }
  const std::string* OwnedItemId() const override;
  bool UseUnowned() const override { return grant_->GetAllowUnowned(); }
  bool SkipWhenFlagged() const override { return grant_->GetExclusive(); }
  int Side() const override { return grant_->GetSide(); }
  int RecordValue() const override { return grant_->GetItemLevel(); }
  const std::shared_ptr<ItemGrantModifier>& GetModifier() const { return grant_; }

 private:
  std::shared_ptr<ItemGrantModifier> grant_;
};

// The entry as an item grant: itself when it is one, the view of a data item grant, else none.
ItemGrantPtr AsItemGrant(const FightModifierPtr& entry);

}  // namespace riposte
