// The game state's side of the script stages: the stage gate (the user slot number) and the calls that reach the
// script runtime through the game services.
#include "profile/game_data.h"
#include "profile/game_services.h"

namespace riposte {

// The stage gate is the user slot number.
int GameData::GetStageGate() { return MenuChoice(); }
void GameData::SetStageGate(int gate) { SetMenuChoice(gate); }

bool GameData::KnowsItemKey(const std::string& key) {
  if (key.empty() || !Exists()) return false;
  return Instance().FindDefinition(key) != nullptr;
}

QuestStage* GameData::FindStage(const std::string& name) { return GameServices::Current().FindStage(name); }

bool GameData::EnqueueStage(QuestStage* stage, bool sortNow) {
  return GameServices::Current().EnqueueStage(stage, sortNow);
}

bool GameData::RestoreStages(const std::vector<QuestStage*>& stages) {
  return GameServices::Current().RestoreStages(stages);
}

void GameData::RestoreRunningStages() { GameServices::Current().RestoreRunningStages(); }

}  // namespace riposte
