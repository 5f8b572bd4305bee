/*
 * Runs the statistic tree reset supplied by the current profile hosts, or nothing when none is
 * set.
 */
#include <functional>
#include <utility>

#include "profile/game_data.h"
#include "profile/profile_hosts.h"

namespace riposte {
namespace {

const std::function<void()>& TreeReset() {
  return ProfileHosts::Current().statisticTreeReset;
}

}  // namespace

void GameData::ResetStatisticTrees() {
  if (TreeReset()) TreeReset()();
}

}  // namespace riposte
