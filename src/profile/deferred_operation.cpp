#include "profile/internal/deferred_operation.h"

#include <algorithm>

#include "profile/game_data.h"
#include "profile/map_node.h"

namespace riposte {

void DeferredOperation::Complete() {
  if (completed_) return;
  completed_ = true;
  if (completion_ && *completion_) (*completion_)(*this);
}

const std::shared_ptr<DeferredOperation::Completion>& GroupResetOperation::SharedCompletion() {
  static const auto completion = std::make_shared<Completion>();
  return completion;
}

void GroupResetOperation::Run() {
  if (GameData::Exists()) {
    // The set-ups dropped below must not see the current stage's key.
    const GameData::ScriptKeySwap swap;
    auto& entries = GameData::Instance().GetEntries();
    // A copy: a set-up's unregistering must not change the list walked.
    const std::vector<EntryGroupPtr> groups = GameData::GetSecondGroups();
    for (const EntryGroupPtr& group : groups) {
      if (!group) continue;
      for (const ItemEntryPtr& entry : group->Entries) {
        if (!entry) continue;
        entry->UnloadFights();
        entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
      }
    }
    GameData::GetSecondGroups().clear();
  }
  Complete();
}

}  // namespace riposte
