// The user storage and the event journal reach the game object for a path and the current
// profile; the fuzz targets have no game object, so the path is the target's own file and
// there is no profile.
#include <memory>
#include <string>

#include "fuzz/fuzz_files.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

bool DataFolder::IsReady() { return true; }

std::string GameData::GetUserStorageFilePath() { return (fuzzing::Folder("storage") / "storage.dat").string(); }

const std::shared_ptr<PlayerProfile>& GameData::Profile() {
  static const std::shared_ptr<PlayerProfile> none;
  return none;
}

std::int32_t PlayerProfile::GetLevel() const { return 0; }

}  // namespace riposte
