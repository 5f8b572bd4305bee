#include "app/developer_checks.h"

#include <string>
#include <vector>

#include "content/fight/definition_names.h"
#include "content/saved/data_folder_command.h"
#include "content/fight/definition_templates.h"
#include "core/base/file_paths.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "profile/game_data.h"
#include "quests/dev/developer_command_table.h"
#include "quests/dev/developer_names.h"
#include "quests/dev/quest_developer_commands.h"

namespace riposte::app {
namespace {

namespace dn = developer_names;

// userData,read | userData,delete | userData,import,FILE (FILE the path of a user document).
std::string UserDataCommand(const std::vector<std::string>& args) {
  const std::string verb = args.empty() ? std::string() : args[0];
  if (verb == dn::kUserDataRead) {
    const std::string text = GameData::ReadUserDataText();
    return text.empty() ? std::string(dn::kUserDataNone) : text;
  }
  if (verb == dn::kUserDataDelete) {
    GameData::DeleteUserData();
    return std::string(dn::kUserDataDeleted);
  }
  if (verb == dn::kUserDataImport) {
    if (args.size() < 2 || args[1].empty()) return std::string(dn::kUserDataImportUsage);
    std::optional<std::string> text = FileUtils::ReadAllTextIfExists(args[1]);
    if (!text) return std::string(dn::kUserDataNoFile) + args[1];
    return GameData::ImportUserData(std::move(*text), true) ? std::string(dn::kUserDataImported)
                                                            : std::string(dn::kUserDataNotImported);
  }
  return std::string(dn::kUserDataUsage);
}

// flattenDefinitions,OUT: the built-in fight definitions with their templates written out.
std::string FlattenCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return std::string(dn::kFlattenUsage);
  // The built-in document as the definitions loader reads it.
  XmlDocumentPtr source = XmlUtils::Load(FilePaths::GetDataFile1(), fight_names::kFileName, XmlSourceKind::Auto,
                                         true, false, false);
  if (!source) return std::string(dn::kFlattenFailed);
  return DefinitionTemplates::WriteFlat(*source, args[0]) ? std::string(dn::kFlattenWritten) + args[0]
                                                           : std::string(dn::kFlattenFailed);
}

}  // namespace

void RegisterDeveloperChecks() {
  DeveloperCommandTable::Register(std::string(dn::kUserData), &UserDataCommand);
  DeveloperCommandTable::Register(std::string(dn::kFlattenDefinitions), &FlattenCommand);
  DeveloperCommandTable::Register(std::string(dn::kDataFolder), [](const std::vector<std::string>& args) {
    return DataFolderCommand::Run(0, args);
  });
  RegisterQuestDeveloperCommands();
}

}  // namespace riposte::app
