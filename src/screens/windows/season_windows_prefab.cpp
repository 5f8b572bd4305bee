/*
 * Registers the season leaderboard and season finish windows through the shared own-parts helper,
 * each under the path and type name its own class declares, so the names have one source.
 */
#include "screens/windows/season_windows_prefab.h"

#include "online/seasons/season_windows.h"
#include "screens/internal/windows/window_prefab.h"

namespace riposte {

void SeasonWindowsPrefab::Register() {
  window_prefab::RegisterWithOwnParts<SeasonLeaderboardWindow>(SeasonLeaderboardWindow::kPrefabPath,
                                                               SeasonLeaderboardWindow::kTypeName);
  window_prefab::RegisterWithOwnParts<SeasonFinishWindow>(SeasonFinishWindow::kPrefabPath,
                                                          SeasonFinishWindow::kTypeName);
}

}  // namespace riposte
