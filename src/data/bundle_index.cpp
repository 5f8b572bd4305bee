/*
 * Keeps a list of bundles in step with an XML document on disk and opens the bundles it names.
 * Load checks the file and passes it to Adopt, which parses the entries, sorts them, opens them
 * and prunes those that did not open. Add and Remove change the document first, save it, then
 * change the entries in memory. An entry whose bundle does not open is taken out of both, so
 * finding a name normally means its bundle is open.
 */
#include "data/bundle_index.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "base/file_paths.h"
#include "data/config_loader.h"
#include "data/internal/store_names.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/log.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/number_format.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

namespace ns_store = names::store;
namespace fs = std::filesystem;

// Logged by Add and Remove when document_ is null. Clear and Adopt both leave a document, if only
// an empty one.
constexpr char kNoDocument[] = "Bundle index: no document";

// Compares whole path components, so a/bc is not inside a/b although the text begins alike. `path`
// must already be resolved, since just the folder is resolved here. The folder itself does not
// count as inside.
bool IsInside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  const fs::path base = fs::weakly_canonical(folder, error);
  if (error) return false;
  auto p = path.begin();
  for (auto f = base.begin(); f != base.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return p != path.end();
}

pugi::xml_node RootOf(pugi::xml_document& document) {
  pugi::xml_node root = document.child(ns_store::BundleIndexRootElement);
  if (!root) root = document.append_child(ns_store::BundleIndexRootElement);
  return root;
}

void RemoveElements(pugi::xml_node root, std::string_view name) {
  // Collected first, because removing an element while walking the children would upset the walk.
  // Duplicates of the name all go.
  std::vector<pugi::xml_node> doomed;
  for (pugi::xml_node element : root.children(ns_store::BundleEntryElement)) {
    if (name == element.attribute(ns_store::BundleNameAttribute).as_string())
      doomed.push_back(element);
  }
  for (pugi::xml_node element : doomed) root.remove_child(element);
}

}  // namespace

BundleIndex& BundleIndex::Instance() {
  static BundleIndex index;
  return index;
}

std::string BundleIndex::FilePath() {
  return FilePaths::GetCachePath() + ns_store::BundleIndexFileName;
}

const BundleIndexEntry* BundleIndex::Find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [name](const BundleIndexEntry& entry) { return entry.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

void BundleIndex::Clear() {
  entries_.clear();
  document_ = std::make_unique<pugi::xml_document>();
}

// A file that is absent, too long, unreadable or fails its signature check leaves `document` null,
// and Adopt then starts an empty index. The length is tested before parsing so that an oversized
// file is not loaded.
void BundleIndex::Load() {
  std::unique_ptr<pugi::xml_document> document;
  const std::string path = FilePath();
  if (FileUtils::Exists(path)) {
    const std::int64_t length = FileUtils::GetLength(path);
    if (length > kMaxFileBytes) {
      Log::Error(fmt::format("Bundle index: {} holds {} bytes, more than {}; not read", path,
                             length, kMaxFileBytes));
    } else if (XmlDocumentPtr loaded =
                   XmlUtils::LoadByName(path, XmlSourceKind::File, true, false)) {
      if (!ConfigLoader::IntegrityChecksEnabled() || LocalStorage::VerifyDocument(*loaded, path)) {
        document = std::move(loaded);
      } else {
        Log::Error(fmt::format("Bundle index: {} fails its signature check; not used", path));
      }
    }
  }
  Adopt(std::move(document));
}

void BundleIndex::Adopt(std::unique_ptr<pugi::xml_document> document) {
  entries_.clear();
  document_ = document ? std::move(document) : std::make_unique<pugi::xml_document>();
  pugi::xml_node root = document_->child(ns_store::BundleIndexRootElement);
  if (!root) return;
  for (pugi::xml_node element : root.children(ns_store::BundleEntryElement)) {
    // The limit applies to entries_; the elements beyond it stay in the document.
    if (entries_.size() == kMaxEntries) {
      Log::Error(
          fmt::format("Bundle index: more than {} entries; the rest are dropped", kMaxEntries));
      break;
    }
    entries_.push_back(ParseEntry(element));
  }
  // Stable, so entries of equal name keep their document order and Find returns the first of them.
  // Add later appends without sorting again, which is why Find searches linearly.
  std::stable_sort(
      entries_.begin(), entries_.end(),
      [](const BundleIndexEntry& a, const BundleIndexEntry& b) { return a.name < b.name; });
  for (BundleIndexEntry& entry : entries_) OpenEntry(entry);
  // Runs after the loop has ended, since Remove erases from entries_ and would invalidate the
  // iteration.
  Prune();
}

// Add sends its new element through here too, so a new entry and a reloaded one are built the same
// way.
BundleIndexEntry BundleIndex::ParseEntry(const pugi::xml_node& element) {
  BundleIndexEntry entry;
  entry.name = XmlUtils::GetString(element.attribute(ns_store::BundleNameAttribute));
  entry.version = XmlUtils::GetString(element.attribute(ns_store::BundleVersionAttribute));
  entry.buildText = XmlUtils::GetString(element.attribute(ns_store::BundleBuildAttribute));
  entry.secondText = XmlUtils::GetString(element.attribute(ns_store::BundleSecondTextAttribute));
  entry.firstFlag =
      XmlUtils::ParseBool(element.attribute(ns_store::BundleFirstFlagAttribute), false);
  entry.openAtStart = XmlUtils::ParseBool(element.attribute(ns_store::BundleOpenAttribute), false);
  entry.path = XmlUtils::GetString(element.attribute(ns_store::BundlePathAttribute));
  entry.marker = XmlUtils::GetInt(element.attribute(ns_store::BundleMarkerAttribute), 0);
  entry.hash = XmlUtils::GetString(element.attribute(ns_store::BundleHashAttribute));
  if (entry.hash.size() > kMaxHashLength) entry.hash.resize(kMaxHashLength);
  return entry;
}

bool BundleIndex::IsAllowedPath(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  // Resolving first means a path such as cache/../other is judged by where it leads. The weak form
  // also accepts a path whose last parts do not exist yet.
  const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
  if (error) return false;
  return IsInside(resolved, FilePaths::CacheRoot()) ||
         IsInside(resolved, FilePaths::GetDataPath() + FilePaths::ContentFolderName());
}

// Success shows only in entry.opened. An entry not marked to open returns with it unset, which
// Prune and Add treat the same as a failed open.
void BundleIndex::OpenEntry(BundleIndexEntry& entry) {
  if (!entry.openAtStart) return;
  if (!IsAllowedPath(entry.path)) {
    Log::Error(
        fmt::format("Bundle index: the path of {} lies outside the content folders; "
                    "refused",
                    entry.name));
    return;
  }
  if (entry.hash.empty()) {
    // Nothing says what the file should be: it opens nothing, and the listing fetches it again.
    Log::Error(fmt::format("Bundle index: {} is listed without a digest; fetched again", entry.name));
  } else {
    entry.opened = BundleRegistry::Load(entry.name, entry.hash, entry.path);
    // Only explains the failure in the log; the entry stays unopened either way.
    if (!entry.opened && IsPlainDigestOf(entry.hash, entry.path)) {
      // Listed before the digests were salted: dropped, so the next settings fetch it again.
      Log::Error(fmt::format("Bundle index: {} is listed with a plain digest; fetched again",
                             entry.name));
    }
  }
  if (!entry.opened) Log::Error(fmt::format("Bundle index: {} did not open", entry.name));
}

bool BundleIndex::IsPlainDigestOf(std::string_view hash, const std::string& path) {
  const std::string plain = SaltedDigest::OfFile(path, {});
  // Equal lengths make hash[i] valid throughout the loop. The stored hash is raised to upper case
  // for the comparison, so ab12 matches AB12.
  if (plain.empty() || plain.size() != hash.size()) return false;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(hash[i])) != plain[i]) return false;
  }
  return true;
}

// With the entry gone, the next bundle listing that names it finds nothing held and downloads it
// again.
void BundleIndex::DropDamaged(std::string_view name) {
  Log::Error(fmt::format("Bundle index: {} is damaged; dropped to be fetched again", name));
  Remove(name);
}

void BundleIndex::Prune() {
  // Names are copied first, because Remove erases from entries_ and still needs the name
  // afterwards for the registry.
  std::vector<std::string> names;
  for (const BundleIndexEntry& entry : entries_) {
    if (!entry.opened) names.push_back(entry.name);
  }
  for (const std::string& name : names) Remove(name);
}

void BundleIndex::SaveDocument() {
  const std::string path = FilePath();
  // A failed save is logged and goes no further: the change stays in memory though the file lacks
  // it. With integrity checks on, the file must be signed or Load will not accept it.
  try {
    if (ConfigLoader::IntegrityChecksEnabled()) {
      XmlUtils::SaveWithSignature(*document_, path);
    } else {
      XmlUtils::Save(*document_, path);
    }
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Bundle index: {} not saved: {}", path, e.what()));
  }
}

// `name` must not view the string of an entry, since that entry is erased before Release reads the
// name. The registry is released even when there is no document.
void BundleIndex::Remove(std::string_view name) {
  if (!document_) {
    Log::Error(kNoDocument);
  } else {
    RemoveElements(RootOf(*document_), name);
    SaveDocument();
    std::erase_if(entries_, [name](const BundleIndexEntry& entry) { return entry.name == name; });
  }
  BundleRegistry::Release(name);
}

// Replaces whatever was listed under the name. The new element is saved before the bundle is
// opened; if opening fails, Remove takes it out and saves once more.
void BundleIndex::Add(std::string name, std::string version, std::string buildText,
                      std::int64_t size, bool open, std::string path, int marker,
                      std::string hash) {
  if (!document_) {
    Log::Error(kNoDocument);
    return;
  }
  pugi::xml_node root = RootOf(*document_);
  RemoveElements(root, name);
  pugi::xml_node element = root.append_child(ns_store::BundleEntryElement);
  element.append_attribute(ns_store::BundleNameAttribute).set_value(name.c_str());
  element.append_attribute(ns_store::BundleVersionAttribute).set_value(version.c_str());
  element.append_attribute(ns_store::BundleBuildAttribute).set_value(buildText.c_str());
  element.append_attribute(ns_store::BundleOpenAttribute)
      .set_value(open ? ns_store::BundleTrueWord : ns_store::BundleFalseWord);
  element.append_attribute(ns_store::BundlePathAttribute).set_value(path.c_str());
  element.append_attribute(ns_store::BundleMarkerAttribute)
      .set_value(engine::FormatInt(marker).c_str());
  // A negative size leaves the attribute out; 0 is written.
  if (size >= 0) {
    element.append_attribute(ns_store::BundleSizeAttribute)
        .set_value(engine::FormatInt(size).c_str());
  }
  if (!hash.empty())
    element.append_attribute(ns_store::BundleHashAttribute).set_value(hash.c_str());
  SaveDocument();
  // Drops the old entry, and its hold on the open bundle, before the new file is opened under the
  // same name.
  std::erase_if(entries_, [&name](const BundleIndexEntry& entry) { return entry.name == name; });
  BundleIndexEntry entry = ParseEntry(element);
  OpenEntry(entry);
  // Read now, because the next line moves the entry away.
  const bool opened = static_cast<bool>(entry.opened);
  entries_.push_back(std::move(entry));
  if (!opened) Remove(name);
}

}  // namespace riposte
