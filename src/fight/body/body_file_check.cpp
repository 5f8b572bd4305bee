#include "fight/body/body_file_check.h"

#include "base/file_paths.h"
#include "device/file_utils.h"
#include "fight/body/skeleton.h"
#include "fight/fight_names.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

std::optional<std::string> UnreadableBodyFile(const std::vector<const FighterLoadout*>& loadouts) {
  for (const FighterLoadout* loadout : loadouts) {
    if (loadout == nullptr || loadout->bodyFile.empty() || loadout->bodyFile == FightNames::NoFileName) continue;
    const std::string& name = loadout->bodyFile;
    const std::string path = std::string(FilePathNames::kDataName3) + name;
    if (!FileUtils::IsPlainDataFileName(name)) return path;
    const auto document = SkeletonFileCache::GetDocument(FilePaths::GetDataFile3(), name);
    if (!document || !document->child(BodyFileNames::kSkeleton)) return path;
  }
  return std::nullopt;
}

}  // namespace riposte
