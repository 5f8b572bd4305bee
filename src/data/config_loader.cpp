/*
 * Settles the data version at start-up, then reads the configuration documents in a fixed order
 * and hands their sections to ConfigSections or to loaders held by DataHosts. LoadVersionFiles
 * compares the built-in version with the stored one and leaves its findings in a static State;
 * WriteVersionDocument acts on them and clears the pending flag, so it has to run second. A master
 * document that cannot be read throws ConfigError, while the second to fifth documents may be
 * absent and loading goes on. The reload functions repeat single parts of this later.
 */
#include "data/config_loader.h"

#include <algorithm>
#include <optional>

#include "platform/engine/resource_probes.h"

#include <fmt/format.h>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/config_sections.h"
#include "data/data_hosts.h"
#include "data/display_settings.h"
#include "data/game_constants.h"
#include "data/platform.h"
#include "data/settings_reader.h"
#include "data/xml_first_match.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/saved_file_read.h"

namespace riposte {
namespace {

namespace nv = names::version;
namespace nm = names::master;

// Carries the findings of LoadVersionFiles over to WriteVersionDocument. The pending flag says
// that a version document still has to be written.
struct State {
  ConfigLoader::VersionState versionState;
  bool versionDocumentPending = false;
};

// Built on the first call, so use from another file's static initialisation finds it ready.
State& S() {
  static State state;
  return state;
}

constexpr char kSectionMissing[] = "Configuration: section '{}' missing in '{}'";
constexpr char kMasterUnreadable[] = "the master document '{}' is missing or does not parse";

// The fourth document's sections.
enum FourthChild : std::size_t {
  // These values index the result of xml_first_match::Children, so their order must match the
  // names in kFourthChildNames. The count stays last because it sizes that array.
  kPairs,
  kItems,
  kStatSteps,
  kStatBase,
  kShops,
  kRecords,
  kUnits,
  kFourthChildCount
};
constexpr xml_first_match::Names<kFourthChildCount> kFourthChildNames(
    std::array<const char*, kFourthChildCount>{
        nm::PairTableElement, nm::ItemListElement, nm::StatStepsElement, nm::StatBaseElement,
        nm::ShopListElement, nm::RecordSetElement, nm::UnitListElement});

std::string TextOf(pugi::xml_node element) {
  return XmlUtils::GetString(element.attribute(names::ValueAttribute), "");
}

// A configuration document of the built-in data folder, as the master entry reads them.
XmlDocumentPtr LoadConfigDocument(const char* file_name) {
  return XmlUtils::Load(FilePaths::GetDataPath(), file_name, XmlSourceKind::Auto, true,
                        Platform::IsMobile(), false);
}

// The same, for a document whose sections may be kept in it.
std::shared_ptr<const pugi::xml_document> LoadSharedConfigDocument(const char* file_name) {
  return XmlUtils::LoadShared(FilePaths::GetDataPath(), file_name, XmlSourceKind::Auto, true,
                              Platform::IsMobile(), false);
}

std::string StoredPath(const char* file_name) {
  return XmlUtils::CombinePath(FilePaths::Path2(), file_name);
}

// A stored version copy whose signature failed only because this home lost its signing key (the
// keychain gone, emptied or replaced) still tells the data the player has: it is used as read,
// stays registered as damaged, and both copies are signed with the current key at once, so the
// next start reads them clean and the downloaded content is not dropped. True when it was.
bool SignAnewAfterKeyLoss(const pugi::xml_document& document, const char* used, const char* other) {
  const std::string path = StoredPath(used);
  const auto& damaged = DamagedFiles::Paths();
  // Both conditions are needed: the path is registered as damaged and the device reports a key
  // loss. A failed signature without a key loss signs nothing here.
  if (std::find(damaged.begin(), damaged.end(), path) == damaged.end()) return false;
  const std::string loss = DeviceInfo::SigningKeyLoss();
  if (loss.empty()) return false;
  Log::Error(
      fmt::format("The stored data version is used though its signature does not hold: {}; {} is "
                  "signed with this home's key",
                  loss, used));
  LocalStorage::SignDocument(document, path, false);
  // With no second copy on disk there is nothing more to sign.
  if (!FileUtils::Exists(StoredPath(other))) return true;
  // The other copy is signed over its own content, not over the document passed in, so the two may
  // still differ afterwards. If it does not load it is left as it is, and the result is still
  // true.
  if (auto copy =
          XmlUtils::Load(FilePaths::Path2(), other, XmlSourceKind::Auto, true, false, false)) {
    LocalStorage::SignDocument(*copy, StoredPath(other), false);
  }
  return true;
}

}  // namespace

void ConfigLoader::SetVersions(const AppVersion& data, const AppVersion& content) {
  BuildConfig::SetVersions(data, content);
}

void ConfigLoader::EnableIntegrityChecks() {
  LocalStorage::SetIntegrityChecksEnabled(true);
}
bool ConfigLoader::IntegrityChecksEnabled() {
  return LocalStorage::IntegrityChecksEnabled();
}

const ConfigLoader::VersionState& ConfigLoader::versionState() {
  return S().versionState;
}
bool ConfigLoader::versionDocumentPending() {
  return S().versionDocumentPending;
}
const AppVersion& ConfigLoader::DataVersion() {
  return BuildConfig::DataVersion();
}
const AppVersion& ConfigLoader::ContentVersion() {
  return BuildConfig::ContentVersion();
}

// Clears the state that one test could leave to the next. The loaders set to null here are tested
// before use: without an item document loader LoadThird reads the file itself, and the other two
// are skipped. The sound hooks are not touched.
void ConfigLoader::ResetForTests() {
  S() = State();
  DataHosts::Modify([](DataHosts& hosts) {
    hosts.registryLoader = nullptr;
    hosts.itemDocumentLoader = nullptr;
    hosts.fightDefinitionsLoader = nullptr;
  });
  XmlUtils::ForgetKept();
  SetVersions(AppVersion(), AppVersion());
  levelEntriesRef().clear();
  ConfigSections::ResetForTests();
  MasterSettings::ResetForTests();
  EnableIntegrityChecks();
}

// The order is fixed: the checks go on before the stored files are read, and the writing step
// depends on the flag that the reading step sets.
void ConfigLoader::CheckDataVersion() {
  EnableIntegrityChecks();
  LoadVersionFiles();
  WriteVersionDocument();
}

// The version comes first, so outdated cached settings are deleted and the versions are set before
// a section reader runs.
void ConfigLoader::LoadMasterConfig() {
  CheckDataVersion();
  LoadMasterEntry();
}

// Reads the built-in version, then the stored one from its main file or, failing that, from the
// alternative copy, and decides whether a new version document is due. A built-in 2.1 against a
// stored 2.0 sets the pending flag.
void ConfigLoader::LoadVersionFiles() {
  State& s = S();
  // Findings of an earlier call must not survive. The pending flag is assigned anew on both
  // branches at the end.
  s.versionState = VersionState();
  AppVersion built_in, stored, content;

  // A missing built-in file is not fatal and leaves the default version; a file without the root
  // element throws.
  if (auto file = XmlUtils::Load(FilePaths::GetDataPath(), nv::VersionFileName, XmlSourceKind::Auto,
                                 true, false, false)) {
    pugi::xml_node root = RequireChild(*file, nv::VersionRootElement);
    if (pugi::xml_node tag = root.child(nv::VersionTag)) {
      built_in.Parse(TextOf(tag));
      // The revision in the built-in file thus plays no part in the comparison below and does not
      // reach the written document.
      built_in.SetRevision(0);
      Log::Info(fmt::format("Built-in data version {}", built_in.ToString()));
    }
  }

  // A stored version pair that is there but cannot be read is not damage: its copy is tried,
  // and without one the start-up stops at once with the real reason.
  auto unreadable = [](const char* name) -> std::optional<SavedFileError> {
    // The exception is turned into a value, because an unreadable main file is fatal only once the
    // copy has failed too.
    try {
      CheckSavedFileReadable(StoredPath(name));
      CheckSignatureReadable(StoredPath(name));
    } catch (const SavedFileError& e) {
      return e;
    }
    return std::nullopt;
  };
  const std::optional<SavedFileError> main_error = unreadable(nv::StoredVersionFileName);
  XmlDocumentPtr document;
  if (!main_error) {
    document = XmlUtils::LoadAndVerify(FilePaths::Path2(), nv::StoredVersionFileName,
                                       XmlSourceKind::Auto, true);
    if (document) {
      // signedAnew records this only for the main file; the result for the alternative copy below
      // is not kept.
      s.versionState.signedAnew =
          SignAnewAfterKeyLoss(*document, nv::StoredVersionFileName, nv::StoredVersionAltFileName);
    }
  }
  if (!document) {
    // When both are unreadable the main file's error is the one reported. When the main file
    // merely gave no document, the copy's error is.
    if (const auto copy_error = unreadable(nv::StoredVersionAltFileName)) throw main_error ? *main_error : *copy_error;
    document = XmlUtils::LoadAndVerify(FilePaths::Path2(), nv::StoredVersionAltFileName,
                                       XmlSourceKind::Auto, true);
    // Here the main file exists but cannot be read and the copy gave nothing. Going on would treat
    // the player's stored version as never having been there.
    if (!document && main_error) throw *main_error;
    if (document)
      SignAnewAfterKeyLoss(*document, nv::StoredVersionAltFileName, nv::StoredVersionFileName);
    // Restores the main file from the copy, but only if the main file was readable. An unreadable
    // one is not overwritten, as its content may still be good.
    if (document && !main_error)
      XmlUtils::SaveWithSignature(*document, StoredPath(nv::StoredVersionFileName), false);
  }
  pugi::xml_node root;
  if (document) {
    pugi::xml_node section = document->document_element();
    // There are three outcomes: a version root sets downloadedPresent, no document or another top
    // element sets downloadedMissing, and the right section without a version root sets neither.
    if (std::string_view(section.name()) == nv::VersionSectionElement) {
      root = section.child(nv::VersionRootElement);
      if (root) s.versionState.downloadedPresent = true;
    } else {
      s.versionState.downloadedMissing = true;
    }
  } else {
    s.versionState.downloadedMissing = true;
  }

  if (s.versionState.downloadedPresent) {
    // Once a version root exists both elements are required; RequireChild throws if either is
    // absent.
    const std::string stored_text = TextOf(RequireChild(root, nv::VersionTag));
    const std::string content_text = TextOf(RequireChild(root, nv::ContentVersionElement));
    Log::Info(
        fmt::format("Stored data version '{}', content version '{}'", stored_text, content_text));
    stored.Parse(stored_text);
    content.Parse(content_text);
    Log::Info(fmt::format("Built-in data {} against stored data {}", built_in.ToString(),
                          stored.ToString()));
    s.versionDocumentPending =
        s.versionState.downloadedMissing || AppVersion::IsNewerThan(built_in, stored);
  } else {
    // A section without a version root leaves the flag false, so WriteVersionDocument does nothing
    // for it.
    s.versionDocumentPending = s.versionState.downloadedMissing;
  }
  // Without a stored version root, content is still the default version here; WriteVersionDocument
  // may set it from its source.
  SetVersions(built_in, content);
}

// Puts the built-in data version into the template or the stored document, keeps that document's
// content version, and saves the result signed. A throw on the way leaves the pending flag set.
void ConfigLoader::WriteVersionDocument() {
  State& s = S();
  if (!s.versionDocumentPending) return;
  const AppVersion built_in = BuildConfig::DataVersion();
  AppVersion content;

  // With nothing usable stored, the built-in template is the source. Otherwise the stored document
  // is, so its content version carries over.
  XmlDocumentPtr document =
      s.versionState.downloadedMissing
          ? XmlUtils::Load(FilePaths::GetDataPath(), nv::VersionTemplateFileName,
                           XmlSourceKind::Auto, true, Platform::IsMobile(), false)
          : XmlUtils::Load(FilePaths::Path2(), nv::StoredVersionFileName, XmlSourceKind::Auto, true,
                           false, false);
  if (!document) {
    Log::Error("Version document: no source to write the stored version from");
  } else {
    pugi::xml_node section = RequireChild(*document, nv::VersionSectionElement);
    pugi::xml_node root = section.child(nv::VersionRootElement);
    if (!root) {
      Log::Error("Version document: version root missing");
    } else {
      pugi::xml_attribute value =
          RequireChild(root, nv::VersionTag).attribute(names::ValueAttribute);
      // Setting a value on a null attribute does nothing in pugixml, so without this test the old
      // version would be saved unnoticed.
      if (!value) throw ConfigError("Version document: the data version has no value");
      value.set_value(built_in.ToString().c_str());
      content.Parse(TextOf(RequireChild(root, nv::ContentVersionElement)));
      Log::Info(fmt::format("Content version {}", content.ToString()));
    }
    SetVersions(built_in, content);
    XmlUtils::SaveWithSignature(*document, StoredPath(nv::RefreshedVersionFileName), false);
  }
  // Reached even when no source was found: the cached settings go and the flag is cleared, so the
  // write is not tried again until LoadVersionFiles asks for it.
  SettingsReader::DeleteCachedSettings();
  s.versionDocumentPending = false;
}

// The stored file only decides whether there is an answer; the text returned comes from the
// built-in file, unparsed. An empty string means that the main stored file gave no document, and
// the alternative copy is not tried.
std::string ConfigLoader::GetBuiltInVersionIfDownloaded() {
  if (!XmlUtils::LoadAndVerify(FilePaths::Path2(), nv::StoredVersionFileName, XmlSourceKind::Auto,
                               true)) {
    return "";
  }
  auto file = XmlUtils::Load(FilePaths::GetDataPath(), nv::VersionFileName, XmlSourceKind::Auto,
                             true, false, false);
  if (!file) throw ConfigError("Version file missing");
  pugi::xml_node tag = RequireChild(RequireChild(*file, nv::VersionRootElement), nv::VersionTag);
  return TextOf(tag);
}

// Does nothing when the main stored file gives no document. Otherwise both stored copies are
// written from that one document, so they agree afterwards.
void ConfigLoader::StampDownloadedVersion(const std::string& version) {
  auto document = XmlUtils::LoadAndVerify(FilePaths::Path2(), nv::StoredVersionFileName,
                                          XmlSourceKind::Auto, true);
  if (!document) return;
  pugi::xml_node tag = RequireChild(
      RequireChild(RequireChild(*document, nv::VersionSectionElement), nv::VersionRootElement),
      nv::VersionTag);
  pugi::xml_attribute value = tag.attribute(names::ValueAttribute);
  // The attribute is created when absent, since set_value on a null one would be lost.
  if (!value) value = tag.append_attribute(names::ValueAttribute);
  value.set_value(version.c_str());
  XmlUtils::SaveWithSignature(*document, StoredPath(nv::StoredVersionFileName), false);
  XmlUtils::SaveWithSignature(*document, StoredPath(nv::StoredVersionAltFileName), false);
}

// The master entry.

void ConfigLoader::LoadMasterEntry() {
  // Each document is looked for under several names and as a cached copy: list each folder once.
  engine::ResourceProbeScope probes;
  // The master document goes first: if it throws, none of the later documents has been read.
  LoadMasterFromPlatformXml();
  LoadSecond();
  LoadThird();
  LoadRegistry();
  LoadFourth();
  LoadFifth();
}

void ConfigLoader::LoadMasterFromPlatformXml() {
  // The game cannot run without it: a document that is missing or does not parse is as fatal
  // as a required section it lacks.
  std::shared_ptr<const pugi::xml_document> document = LoadSharedConfigDocument(nm::MasterFileName);
  if (!document) throw ConfigError(fmt::format(kMasterUnreadable, nm::MasterFileName));
  pugi::xml_node root = RequireChild(*document, nm::RootElement);
  // Sections kept for later readers stay in this document rather than being copied.
  ConfigSections::SharedDocumentScope shared(document);
  Load(root);
}

void ConfigLoader::LoadSecond() {
  // The game constants read the same document next: it is parsed once and handed on unchanged
  // (the section readers read it, and keep copies of what they keep).
  auto document = XmlUtils::LoadReusable(FilePaths::GetDataPath(), nm::ConstantsFileName, XmlSourceKind::Auto,
                                         true, Platform::IsMobile(), false);
  if (!document) return;
  pugi::xml_node section = document->child(names::constants::TemplateRootElement);
  if (!section) {
    Log::Info(
        fmt::format(kSectionMissing, names::constants::TemplateRootElement, nm::ConstantsFileName));
    // Kept even without the section, so the next reader of this file need not parse it again.
    XmlUtils::KeepForReuse(std::move(document));
    return;
  }
  LoadSecondSections(section);
  // Comes last because section points into the document, which is given away here.
  XmlUtils::KeepForReuse(std::move(document));
}

void ConfigLoader::LoadThird() {
  // The third document may be replaced by a downloaded copy of the same name.
  const std::string path = XmlUtils::CombinePath(FilePaths::GetDataPath(), nm::ThirdFileName);
  std::shared_ptr<const pugi::xml_document> document;
  // A loader that returns null is not followed by a try at the built-in file; the error below is
  // logged instead.
  if (const auto& loader = DataHosts::Current().itemDocumentLoader) {
    document = loader(path);
  } else {
    document =
        XmlUtils::LoadShared(path, {}, XmlSourceKind::Resource, true, Platform::IsMobile(), false);
  }
  if (!document) {
    Log::Error(fmt::format("Configuration: item document '{}' not loaded", path));
    return;
  }
  // The top element may have any name here, unlike in the fourth and fifth documents, where it is
  // looked up by name.
  pugi::xml_node items = document->document_element().child(nm::ItemListElement);
  if (!items) {
    Log::Error(fmt::format(kSectionMissing, nm::ItemListElement, nm::ThirdFileName));
    return;
  }
  ConfigSections::SharedDocumentScope shared(document);
  ConfigSections::Hand(ConfigSection::ItemRecords, items);
}

void ConfigLoader::LoadRegistry() {
  if (const auto& loader = DataHosts::Current().registryLoader) loader();
}

void ConfigLoader::LoadFourth() {
  std::shared_ptr<const pugi::xml_document> document = LoadSharedConfigDocument(nm::FourthFileName);
  if (!document) {
    Log::Info(fmt::format("Configuration: '{}' not loaded", nm::FourthFileName));
    return;
  }
  pugi::xml_node section = document->child(nm::FourthRootElement);
  if (!section) {
    Log::Info(fmt::format(kSectionMissing, nm::FourthRootElement, nm::FourthFileName));
    return;
  }
  // The scope has to be open before sections are handed on, so that readers can keep them in place
  // in this document.
  ConfigSections::SharedDocumentScope shared(document);
  LoadFourthSections(section);
}

void ConfigLoader::LoadFifth() {
  std::shared_ptr<const pugi::xml_document> document = LoadSharedConfigDocument(nm::FifthFileName);
  if (!document) {
    Log::Info(fmt::format("Configuration: '{}' not loaded", nm::FifthFileName));
    return;
  }
  pugi::xml_node section = document->child(nm::FifthRootElement);
  if (!section) {
    Log::Info(fmt::format(kSectionMissing, nm::FifthRootElement, nm::FifthFileName));
    return;
  }
  ConfigSections::SharedDocumentScope shared(document);
  LoadFifthSections(section);
}

// Reads only the switch flags from the master document, without handing on its other sections. A
// missing document, root or switch element throws.
void ConfigLoader::LoadPlatformSettings() {
  auto document = LoadConfigDocument(nm::MasterFileName);
  if (!document) throw ConfigError(fmt::format(kMasterUnreadable, nm::MasterFileName));
  pugi::xml_node root = RequireChild(*document, nm::RootElement);
  SwitchFlagsLoader::Load(RequireChild(root, nm::SwitchElement));
}

void ConfigLoader::LoadSecondSections(pugi::xml_node section) {
  if (!section) throw ConfigError("Configuration: constants section missing");
  // An absent table is not caught here; the reader is given a null node.
  ConfigSections::Hand(ConfigSection::FightTable, section.child(nm::FightTableElement));
}

void ConfigLoader::LoadFourthSections(pugi::xml_node section) {
  if (!section) throw ConfigError("Configuration: tables section missing");
  // Every child is found before any is handed on, in one walk.
  const auto child = xml_first_match::Children(section, kFourthChildNames);
  const ConfigSections::Below sections(section);
  // Handing on follows its own order, not that of the enum: the shop lists go last, after the
  // items, records and units.
  sections.Hand(ConfigSection::PairTable, child[kPairs]);
  sections.Hand(ConfigSection::ItemEntries, child[kItems]);
  sections.Hand(ConfigSection::StatStepValues, child[kStatSteps]);
  sections.Hand(ConfigSection::StatBaseValues, child[kStatBase]);
  sections.Hand(ConfigSection::RecordSet, child[kRecords]);
  sections.Hand(ConfigSection::UnitList, child[kUnits]);
  sections.Hand(ConfigSection::ShopLists, child[kShops]);
}

void ConfigLoader::LoadFifthSections(pugi::xml_node section) {
  ConfigSections::Hand(ConfigSection::CounterList, section);
}

// Stricter than LoadFourth: a missing document or element throws instead of being logged. No
// SharedDocumentScope is open here, so the section is not offered for keeping in place.
void ConfigLoader::ReloadItemEntries() {
  auto document = LoadConfigDocument(nm::FourthFileName);
  if (!document)
    throw ConfigError(fmt::format("Configuration: '{}' not loaded", nm::FourthFileName));
  ConfigSections::Hand(
      ConfigSection::ItemEntries,
      RequireChild(RequireChild(*document, nm::FourthRootElement), nm::ItemListElement));
}

void ConfigLoader::ReloadConstants() {
  GameConstants::Reload();
}

void ConfigLoader::ReloadFightDefinitions() {
  if (const auto& loader = DataHosts::Current().fightDefinitionsLoader) loader();
}

void ConfigLoader::PlaySilentCue() {
  if (const auto& play = DataHosts::Current().configSound.playMuted) play();
}

void ConfigLoader::SetClipCacheLimit(int limit) {
  if (const auto& set = DataHosts::Current().configSound.setClipLimit) set(limit);
}

// The engine is started before the limit and the cue are applied to it. A hook that is not set is
// skipped by itself, so the other steps still run.
void ConfigLoader::RestartSoundEngine() {
  if (const auto& init = DataHosts::Current().configSound.initEngine) init();
  SetClipCacheLimit(10);
  PlaySilentCue();
}

}  // namespace riposte
