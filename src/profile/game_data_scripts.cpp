// The game state's side of the script stages: the stage gate and the calls that reach the
// script runtime through the game services.
#include "profile/game_data.h"
#include "profile/game_services.h"

namespace riposte {
namespace {

int& StageGate() {
  static int gate = 0;
  return gate;
}

}  // namespace

int GameData::GetStageGate() { return StageGate(); }
void GameData::SetStageGate(int gate) { StageGate() = gate; }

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
