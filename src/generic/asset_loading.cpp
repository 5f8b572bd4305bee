/*
 * Sends the error lines of the JSON reads to the engine's debug log.
 */
#include "generic/asset_loading.h"

#include "platform/engine/debug.h"

namespace riposte {

void ResourceLoader::LogError(const std::string& message) {
  engine::Debug::LogError(message);
}

void DownloadExt::LogError(const std::string& message) {
  engine::Debug::LogError(message);
}

}  // namespace riposte
