#pragma once
// The rules' collection table as the profile's record lists reach it: one group per achievement
// track, one entry per stage (its id and value), kept across calls so the known mark and the
// stored flag the lists write stay with the entry. The pending amounts are the fight statistics'
// counts written back into their definitions. The runner installs it (`ProfileHosts::collection`). Main thread.
#include <memory>
#include <string>
#include <vector>

#include "fight/tracking/fight_stat_def.h"
#include "profile/profile_record_lists.h"

namespace riposte {

struct AchievementStage;

class RulesCollection : public CollectionHooks {
 public:

  Entry* FindEntry(const std::string& id) override;
  std::vector<Entry*> AllEntries() override;
  // One per statistic definition, in id order: its id, type text and count.
  std::vector<PendingAmount*> PendingAmounts() override;
  // Each definition takes back what the merge left of its amount.
  void PendingAmountsMerged() override;
  bool HasTable() override;
  // Per amount record of the profile, in order: the stages of the track of its id whose
  // threshold the amount reaches.
  std::vector<Entry*> ReachedEntries() override;

 private:
  struct Row {
    std::shared_ptr<AchievementStage> stage;
    std::unique_ptr<Entry> entry;
  };
  // Rebuilt when the tracks' stages changed (a configuration load); the marks of an id stay.
  void Refresh();
  Entry* EntryOf(const AchievementStage* stage);

  std::vector<Row> rows_;
  std::vector<std::pair<FightStatDefPtr, std::unique_ptr<PendingAmount>>> pending_;
};

}  // namespace riposte
