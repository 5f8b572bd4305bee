#pragma once
// What the data readers call above data: the sound facade's maintenance entries behind the
// configuration loader's developer tools, and the content tables' name map, text helpers,
// localisation, counter upsert and raid loadout. The runner installs them all at once at start-up
// (app/host_install.cpp); a default-made part takes the absent path, as each did before: no
// sound, names and texts as they stand, no counter and no raid loadout; no registry, the third
// document as it stands, no move reload, nothing after the group list, no detected language and no restart after a content package.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/config_loader.h"
#include "data/content_tables.h"

namespace riposte {

struct DataHosts {
  ConfigLoader::SoundHooks configSound;
  ContentTableHooks contentTables;
  // ConfigLoader::LoadRegistry: reads the registry document (the content's object registry).
  std::function<void()> registryLoader;
  // ConfigLoader::LoadThird: the third document with its records' inheritance expanded (the
  // definitions); none: the document as it stands.
  std::function<XmlDocumentPtr(const std::string& path)> itemDocumentLoader;
  // ConfigLoader::ReloadFightDefinitions: the moves' store read again.
  std::function<void()> fightDefinitionsLoader;
  // MasterSettings::RunGroupListHook: right after the group list was handed on and indexed (the
  // game rules register their stats' named values there).
  std::function<void()> groupListRead;
  // PreferenceStore: the language a new store sets (the localisation's detection); none: "".
  std::function<std::string()> languageDetector;
  // SettingsReader::RestartAfterUpdate: a new content package is in place; the game shows the
  // alias on its loading overlay and restarts. None: an info line, no restart.
  std::function<void(const std::string& alias)> contentRestart;
  // SettingsReader's request of the service settings: the analytics context's web read, which
  // answers `done` once with the bytes or an error (offline: no data and no error). None: a GET
  // through the engine's web request (certificates checked for https).
  std::function<void(const std::string& url, int timeout_ms,
                     std::function<void(std::vector<uint8_t> bytes, std::string error)> done)>
      settingsSubmit;

  static const DataHosts& Current();
  // Replaces every part; `DataHosts{}` puts the defaults back.
  static void Install(DataHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    DataHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
