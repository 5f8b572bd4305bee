#include "fight/selector/move_selector.h"

#include "fight/fighter/fighter.h"

namespace riposte {

struct MoveSelector::Subscription {
  Fighter* fighter = nullptr;
};

MoveSelector::~MoveSelector() = default;

void MoveSelector::SetFighters(const std::vector<std::shared_ptr<Fighter>>& list) {
  fighters.clear();
  for (const auto& f : list) fighters.push_back(f);
}
void MoveSelector::AddFighter(Fighter& fighter) { (void)fighter; }
void MoveSelector::RemoveFighter(Fighter& fighter) { (void)fighter; }
void MoveSelector::Clear() {
  fighters.clear();
  queue.clear();
  deferredQueue.clear();
}
void MoveSelector::ClearQueues() {
  deferredQueue.clear();
  queue.clear();
}
void MoveSelector::OnFightEvent(int type, Fighter& fighter, int value, std::any payload) {
  (void)type; (void)fighter; (void)value; (void)payload;
}
void MoveSelector::PreTick() {}
void MoveSelector::PostTick() {}
void MoveSelector::ResetSecondInput() {}
void MoveSelector::CollectCandidates(const std::vector<std::weak_ptr<Fighter>>& list,
                                     std::vector<CandidateList>& into) {
  (void)list; (void)into;
}
void MoveSelector::PickRandom(Fighter& fighter, CandidateList list, bool recursive) {
  (void)fighter; (void)list; (void)recursive;
}
void MoveSelector::FilterMoves(Fighter& fighter, CandidateList& list) { (void)fighter; (void)list; }
bool MoveSelector::RoleMatches(int role, const Fighter* eventFighter, Fighter& fighter) {
  (void)role; (void)eventFighter; (void)fighter;
  return false;
}
bool MoveSelector::EventMatches(const TriggerEntry& entry, const FighterState& state,
                                const FightEventRecord& event) {
  (void)entry; (void)state; (void)event;
  return false;
}
void MoveSelector::Unsubscribe(Fighter* fighter) { (void)fighter; }
void MoveSelector::RefreshStates() {}

}  // namespace riposte
