#include <functional>
#include <utility>

#include "profile/game_data.h"

namespace riposte {
namespace {

std::function<void()>& TreeReset() {
  static std::function<void()> reset;
  return reset;
}

}  // namespace

void GameData::SetStatisticTreeReset(std::function<void()> reset) { TreeReset() = std::move(reset); }

void GameData::ResetStatisticTrees() {
  if (TreeReset()) TreeReset()();
}

}  // namespace riposte
