#pragma once
// The configuration start-up: the integrity switch of data-file signatures, the data-version
// check against the stored version document, the master entry that loads the six
// configuration documents in their fixed order and hands each section to its owner, and the
// reading of the master configuration document itself. Static; main thread.
//
// A required element that is missing throws ConfigError: the operation stops there, what was
// done before stays, and the error reaches the start-up step that called it.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/master_settings.h"
#include "data/xml_utils.h"
#include "foundation/text/app_version.h"

namespace riposte {

class ConfigLoader {
 public:
  // Outcome of the last LoadVersionFiles.
  struct VersionState {
    bool downloadedMissing = false;  // no usable stored version document
    bool downloadedPresent = false;  // one with its version section and version root
    // The copy used failed its signature only because this home lost its signing key: it was
    // kept and signed anew with the current key (the start-up's end keeps it too).
    bool signedAnew = false;
    bool IsUnset() const { return !downloadedMissing && !downloadedPresent; }
  };

  static void EnableIntegrityChecks();
  static bool IntegrityChecksEnabled();

  // The version task: integrity checks on, both version files read, the stored document
  // written when the built-in data is new or there is none.
  static void CheckDataVersion();
  static void LoadVersionFiles();
  static void WriteVersionDocument();
  // The forwarding name of the start-up's version task: CheckDataVersion, then the master
  // entry.
  static void LoadMasterConfig();
  static std::string GetBuiltInVersionIfDownloaded();
  static void StampDownloadedVersion(const std::string& version);
  static const VersionState& versionState();
  static bool versionDocumentPending();
  // Hands both versions on (the build configuration's SetVersions) and logs them.
  static void SetVersions(const AppVersion& data, const AppVersion& content);
  // The versions handed on by the last check or write (what the build configuration holds).
  static const AppVersion& DataVersion();
  static const AppVersion& ContentVersion();

  // The six configuration documents, in order.
  static void LoadMasterEntry();
  static void LoadMasterFromPlatformXml();
  static void LoadSecond();
  static void LoadThird();
  static void LoadRegistry();
  static void LoadFourth();
  static void LoadFifth();
  // The switch section of the master configuration into the switch flags.
  static void LoadPlatformSettings();
  static void LoadSecondSections(pugi::xml_node section);
  static void LoadFourthSections(pugi::xml_node section);
  static void LoadFifthSections(pugi::xml_node section);
  static void ReloadItemEntries();
  // Loads the file and saves it again with its signature, in place.
  static void ResaveFile(const std::string& path) { XmlUtils::ResaveFile(path, path); }
  static void ReloadConstants();
  // The registry, the third document's inheritance and the moves' reload sit above this layer
  // (DataHosts). Without the third document's loader the document is read as it stands
  // (resource with a file override, comments ignored, deciphered on mobile platforms).
  // The document the moves' reload reads (named in its errors).
  static constexpr const char* kFightDefinitionsFile = "fight_definitions.xml";
  static void ReloadFightDefinitions();

  // The sound facade's maintenance entries for the developer tools (`DataHosts::configSound`).
  struct SoundHooks {
    std::function<void()> playMuted;        // the fixed test cue once at volume 0
    std::function<void(int)> setClipLimit;  // loaded clips above which the oldest goes
    std::function<void()> initEngine;       // the sound engine again over its channels
  };
  static void PlaySilentCue();
  static void SetClipCacheLimit(int limit);
  // Engine again, clip cache limit 10, the silent cue.
  static void RestartSoundEngine();

  // The master configuration document (its document element).
  static void Load(pugi::xml_node root);
  static void LoadFactorTable(std::vector<NamedFactor>& table, pugi::xml_node section);
  static void LoadLevelEntries(pugi::xml_node section);
  static void ApplyLevelEntries();
  static const std::vector<LevelEntry>& levelEntries();

  static void ResetForTests();

 private:
  static std::vector<LevelEntry>& levelEntriesRef();
};

// Reads the switch section of the platform settings into SwitchFlags and hands its view child
// to the display scale profile and its memory child to the game constants.
class SwitchFlagsLoader {
 public:
  static void Load(pugi::xml_node section);
};

}  // namespace riposte
