/*
 * Works out which folder holds the shipped content tables and has the content service load it,
 * turning a failed load into an exception that carries the folder and the reason.
 */
#include "app/shipped_content.h"

#include "base/file_paths.h"
#include "base/startup_exception.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "platform/engine/resources.h"

namespace riposte::app {

std::string ShippedContentFolder() {
  const std::string folder = FilePaths::GetDataPath() + std::string(FilePathNames::kContentFolder);
  // Without a data root the data set is the engine's resources.
  return FilePaths::DataRoot().empty() ? engine::Resources::root() + "/" + folder : folder;
}

void LoadShippedContent() {
  const auto content = GameContent::Service();
  // With no content service there is nothing to load into, so start-up goes on without an error.
  if (!content) return;
  const std::string folder = ShippedContentFolder();
  std::string error;
  if (!content->LoadFolder(folder, error)) {
    throw StartupException("The content tables in " + folder + " cannot be read: " + error);
  }
  Log::Info("Start-up: content tables read from " + folder);
}

}  // namespace riposte::app
