#pragma once
// The index of downloaded content bundles: one element per bundle in a small document in the
// cache folder. At start the bundles marked for opening are opened and every entry whose bundle
// did not open is dropped; a finished download adds or replaces its entry. A bundle that is not
// open does not stay in the index.
//
// An entry's hash is the salted digest its listing gave (SaltedDigest, the registry's salt): the
// bundle registers only when the file still has it, and then may supply downloaded pictures. A
// hash that is not the file's salted digest (an entry written with the plain MD5, a changed
// file, no hash at all) opens nothing: the bundle stays unregistered and the entry is dropped,
// so the listing downloads it again.
//
// Paths read from the index open only inside the cache folder or the content folder; any other
// path is refused and its entry dropped. Saves go through the atomic save (with the signature
// when integrity checks are on).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class BundleRecord;

struct BundleIndexEntry {
  std::string name;
  std::string version;
  std::string buildText;
  std::string secondText;
  bool firstFlag = false;
  bool openAtStart = false;
  std::string path;
  int marker = 0;
  std::string hash;
  // Set by OpenEntry when the bundle opened; null until then.
  std::shared_ptr<BundleRecord> opened;
};

class BundleIndex {
 public:
  // An index that is larger is not read (it is ours, and small).
  static constexpr std::int64_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxEntries = 4096;
  // A longer hash text is no hash we write; it is read as a wrong one.
  static constexpr std::size_t kMaxHashLength = 64;

  static BundleIndex& Instance();

  // The index file: the cache folder's fixed file name.
  static std::string FilePath();

  // Reads the index file (a missing, oversized or unverifiable one gives an empty index), sorts
  // the entries by name, opens them and drops those that did not open.
  void Load();
  // The part of Load after the file is read: takes the document (null: an empty one) and builds,
  // opens and prunes the entries.
  void Adopt(std::unique_ptr<pugi::xml_document> document);
  const std::vector<BundleIndexEntry>& GetEntries() const { return entries_; }
  const BundleIndexEntry* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  static BundleIndexEntry ParseEntry(const pugi::xml_node& element);
  // Opens the entry's bundle when its open flag is set and its path lies in an allowed folder.
  static void OpenEntry(BundleIndexEntry& entry);
  // True for a path inside the cache folder or the content folder (after resolving "..").
  static bool IsAllowedPath(std::string_view path);

  // True when `hash` is the file's unsalted MD5 (any case).
  static bool IsPlainDigestOf(std::string_view hash, const std::string& path);
  // A bundle whose asset failed its check: the entry goes (saved), so it is fetched again.
  void DropDamaged(std::string_view name);

  void Prune();
  void Remove(std::string_view name);
  // A size below 0 writes no size; an empty hash writes none.
  void Add(std::string name, std::string version, std::string buildText, std::int64_t size,
           bool open, std::string path, int marker, std::string hash = {});

  // Forgets the list and the document (no file is touched).
  void Clear();

 private:
  void SaveDocument();

  std::vector<BundleIndexEntry> entries_;
  std::unique_ptr<pugi::xml_document> document_ = std::make_unique<pugi::xml_document>();

 public:
  // the cached-data store's operations (bundle_index_store.cpp)
  // Closes the open bundle of every entry, then forgets the list (Clear).
  void CloseAll();
  // Deletes the index file with its signature file, then empties the cache folder (the
  // entries are forgotten too: their files are gone).
  void Reset();
  // True while the entry's bundle is not open.
  static bool IsEntryClosed(const BundleIndexEntry& entry) { return entry.opened == nullptr; }
  // Finds entries by id text for the store's lookups.
  struct NameMatch {
    std::string name;
    bool operator()(const BundleIndexEntry& entry) const { return entry.name == name; }
  };
};

// Other names callers use for the one index.
using ContentManifest = BundleIndex;
using ContentCache = BundleIndex;
using CachedDataStore = BundleIndex;

// The content cache of the scripts is the bundle index.
using ContentCache = BundleIndex;

}  // namespace riposte
