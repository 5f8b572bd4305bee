/*
 * Packs named assets into zip archives and turns such archives back into bundle objects. Both load
 * calls end in Open, which checks the CRC, has ReadArchive unpack the entries and check the
 * manifest, refuses a name already in use and records the bundle in the list behind Loaded. Assets
 * stay raw bytes until a lookup goes through Find to Objects, which makes their engine objects and
 * keeps them for Unload. The builder takes the opposite path: assets are collected first, then
 * Build writes manifest and files in one go. Reader and writer share the names in
 * AssetBundleFormat, so a format change has to reach both.
 */
#include "platform/engine/asset_bundle.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/ascii.h"
#include "platform/engine/asset_files.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/world.h"

namespace engine {

using F = AssetBundleFormat;
using asset_files::FileKind;

// ---------------------------------------------------------------- Hash128

Hash128 Hash128::Compute(std::span<const std::uint8_t> bytes) {
  // An MD5 digest is 16 bytes, exactly the size of bytes_. Empty input also has a digest, and it
  // is not all zero, so hashing nothing still gives a valid hash.
  Hash128 h;
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), h.bytes_.data(), &length, EVP_md5(), nullptr);
  return h;
}

Hash128 Hash128::Compute(std::string_view bytes) {
  return Compute(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Hash128 Hash128::Parse(std::string_view text) {
  Hash128 h;
  // Two digits make one byte, high half first: "1f" gives 1 * 16 + 15 = 31.
  if (text.size() != 32) return h;
  for (size_t i = 0; i < 16; ++i) {
    const int hi = HexDigitValue(text[2 * i]);
    const int lo = HexDigitValue(text[2 * i + 1]);
    // By now h may hold the bytes parsed so far, so a fresh all-zero hash is returned instead.
    if (hi < 0 || lo < 0) return Hash128();
    h.bytes_[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return h;
}

// All zeros stands for "no hash", so parsing 32 zero digits also gives an invalid one.
bool Hash128::isValid() const {
  for (auto b : bytes_) {
    if (b != 0) return true;
  }
  return false;
}

std::string Hash128::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (size_t i = 0; i < 16; ++i) {
    // High half first, as Parse reads it, so Parse(ToString()) gives the same hash back.
    out[2 * i] = kHex[bytes_[i] >> 4];
    out[2 * i + 1] = kHex[bytes_[i] & 15];
  }
  return out;
}

// ---------------------------------------------------------------- content

struct AssetBundle::Content {
  struct Asset {
    std::string name;
    std::string file;    // entry name; empty for a prefab
    std::string prefab;  // registered prefab path
    // Set once Objects has tried to make the asset. An empty objects list alone could not tell
    // "not tried yet" from "tried and gave nothing".
    bool made = false;
    std::vector<Ref<Object>> objects;
  };
  // The manifest's name, not the path; Open compares it to refuse a second bundle of the same
  // name.
  std::string name;
  // Empty when the manifest names no main asset. It is not checked against assets, so mainAsset
  // may still find nothing.
  std::string main_asset;
  std::vector<Asset> assets;
  std::map<std::string, std::string, std::less<>> files;  // entry name -> bytes
};

namespace {

// Every call first drops the bundles destroyed since the last one, so a bundle leaves the list
// without having to report it. That erasing can invalidate iterators: do not call this again
// inside a loop over its result. The vector is never freed, so no Ref in it is released during
// static destruction at exit.
std::vector<Ref<AssetBundle>>& Loaded() {
  static auto* loaded = new std::vector<Ref<AssetBundle>>;
  std::erase_if(*loaded, [](const Ref<AssetBundle>& b) { return !b; });
  return *loaded;
}

// "assets/icons/sword.png" gives "sword.png"; a name without a slash comes back whole.
std::string FileNameOf(std::string_view entry) {
  const size_t slash = entry.find_last_of('/');
  return std::string(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
}

// A bundle whose files would inflate past this, or that holds more entries, is damaged.
constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{512} << 20;
constexpr std::uint64_t kMaxEntries = 65536;

// Reads the archive and its manifest; nullopt (with the reason) when it is not a bundle.
std::shared_ptr<AssetBundle::Content> ReadArchive(std::span<const std::uint8_t> bytes,
                                                  std::string& error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
  if (!za) {
    // The text belongs to zerr, so it is copied before zip_error_fini. When opening fails the
    // source still belongs to the caller; after a successful open the archive owns it and
    // zip_discard releases both.
    error = zip_error_strerror(&zerr);
    if (src) zip_source_free(src);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  auto content = std::make_shared<AssetBundle::Content>();
  const zip_int64_t count = zip_get_num_entries(za, 0);
  // The declared sizes are checked before anything is inflated, and the inflated bytes are
  // counted as well, since a declaration may lie.
  std::uint64_t left = kMaxInflatedBytes;
  // For use only while the archive is open, as it discards it. The checks after the zip_discard
  // below set error and return by themselves. The reason is formatted before the discard, which
  // matters because st.name points into the archive.
  auto fail = [&](std::string why) {
    error = std::move(why);
    zip_discard(za);
    return nullptr;
  };
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
    return fail(fmt::format("more than {} entries", kMaxEntries));
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) continue;
    // An entry must declare its size, and that size must fit in what the earlier entries left of
    // the budget. With 512 MiB allowed, a 500 MiB entry leaves 12 MiB for all the rest.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > left) {
      return fail(fmt::format("entry {} larger than the bundle may hold", st.name));
    }
    std::string data;
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!f) return fail(fmt::format("cannot read entry {}", st.name));
    char buffer[16384];
    zip_int64_t got = 0;
    while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
      // Leaving here keeps got above zero, and the check after the loop takes that as a failure. A
      // good entry ends with got == 0 and exactly st.size bytes; a read error gives a negative
      // got.
      if (data.size() + static_cast<std::size_t>(got) > st.size) break;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    zip_fclose(f);
    if (got != 0 || data.size() != st.size) {
      return fail(fmt::format("cannot read entry {}", st.name));
    }
    left -= st.size;
    // emplace keeps the first of two entries with the same name, though both count against the
    // budget.
    content->files.emplace(st.name, std::move(data));
  }
  zip_discard(za);

  auto manifest = content->files.find(F::kManifestEntry);
  if (manifest == content->files.end()) {
    error = fmt::format("no {}", F::kManifestEntry);
    return nullptr;
  }
  try {
    const auto j = nlohmann::json::parse(manifest->second);
    // The version must be stored as a JSON integer: 1 passes, while 1.0 and "1" are refused.
    // Anything but an object counts as having no version.
    const auto version = j.is_object() ? j.find(F::kVersionKey) : j.end();
    if (version == j.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != F::kVersion) {
      error = "unsupported version";
      return nullptr;
    }
    // The name is required, and at() throws without it. The main asset and the asset list may be
    // absent, but a value of the wrong type throws as well; the catch below turns either into the
    // error text.
    content->name = j.at(F::kNameKey).get<std::string>();
    content->main_asset = j.value(F::kMainAssetKey, std::string());
    for (const auto& a : j.value(F::kAssetsKey, nlohmann::json::array())) {
      AssetBundle::Content::Asset asset;
      asset.name = a.at(F::kAssetNameKey).get<std::string>();
      asset.file = a.value(F::kFileKey, std::string());
      asset.prefab = a.value(F::kPrefabKey, std::string());
      // Equal means both are empty or both are set, and either way it is unclear what the asset
      // is.
      if (asset.file.empty() == asset.prefab.empty()) {
        error = fmt::format("asset {} needs exactly one of file and prefab", asset.name);
        return nullptr;
      }
      // Checked here so that Objects can fetch the bytes with at(). Prefab paths are not looked up
      // until the asset is first loaded.
      if (!asset.file.empty() && !content->files.count(asset.file)) {
        error = fmt::format("asset {}: no entry {}", asset.name, asset.file);
        return nullptr;
      }
      content->assets.push_back(std::move(asset));
    }
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return content;
}

}  // namespace

// ---------------------------------------------------------------- AssetBundle

AssetBundle::AssetBundle(std::shared_ptr<Content> content)
    : Object(content->name), content_(std::move(content)) {}

AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint32_t crc,
                                           std::uint64_t offset) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    detail::LogError(fmt::format("Unable to open archive file: {}", path));
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string data = ss.str();
  // An offset equal to the size passes and leaves an empty span, which holds no manifest and so
  // fails in ReadArchive.
  if (offset > data.size()) {
    detail::LogError(fmt::format("Failed to read data for the AssetBundle '{}'.", path));
    return nullptr;
  }
  // Pointing into the local string is enough, since ReadArchive copies the entries into strings of
  // their own before Open returns.
  return Open(
      std::span(reinterpret_cast<const std::uint8_t*>(data.data()) + offset, data.size() - offset),
      crc, path);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> binary,
                                             std::uint32_t crc) {
  return Open(binary, crc, "memory");
}

Ref<AssetBundle> AssetBundle::Open(std::span<const std::uint8_t> bytes, std::uint32_t crc,
                                   const std::string& where) {
  // Runs before any unpacking, over the bytes handed in; for a file these begin at offset. The
  // inner crc32 call with Z_NULL yields zlib's starting value.
  if (crc != 0) {
    const auto actual = static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    if (actual != crc) {
      detail::LogError(fmt::format(
          "CRC Mismatch. Provided {}, calculated {} from data. Will not load AssetBundle '{}'", crc,
          actual, where));
      return nullptr;
    }
  }
  std::string error;
  auto content = ReadArchive(bytes, error);
  if (!content) {
    detail::LogError(fmt::format("Failed to read data for the AssetBundle '{}': {}", where, error));
    return nullptr;
  }
  // This has to wait until the archive is read, because the name comes from its manifest. The
  // comparison minds letter case, unlike the one for asset names.
  for (const auto& b : Loaded()) {
    if (b->name() == content->name) {
      detail::LogError(
          fmt::format("The AssetBundle '{}' can't be loaded because another AssetBundle with the "
                      "same files is already loaded.",
                      where));
      return nullptr;
    }
  }
  Ref<AssetBundle> bundle;
  {
    detail::AssetScope scope;
    bundle = Object::New<AssetBundle>(std::move(content));
  }
  // Done last, so that a load refused above leaves no trace in the list.
  Loaded().push_back(bundle);
  return bundle;
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  return Loaded();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Walks a copy of the list, so the pruning in Loaded cannot disturb the loop. The null test
  // skips a bundle destroyed while the loop runs.
  for (auto& b : GetAllLoadedAssetBundles()) {
    if (b) b->Unload(unloadAllObjects);
  }
}

// Gives an index into content_->assets, or -1. The first pass compares asset names over the whole
// bundle before any file name is tried, so a later asset's exact name wins over an earlier asset's
// file name. Within a pass the manifest's order decides.
int AssetBundle::Find(std::string_view name) const {
  if (name.empty()) return -1;
  const std::string want = asset_files::Lower(name);
  for (size_t i = 0; i < content_->assets.size(); ++i) {
    const auto& a = content_->assets[i];
    if (asset_files::Lower(a.name) == want) return static_cast<int>(i);
  }
  for (size_t i = 0; i < content_->assets.size(); ++i) {
    const auto& a = content_->assets[i];
    if (a.file.empty()) continue;
    // For the tail "icons/sword.png" (15 characters) of "assets/icons/sword.png" (22), the
    // character at 22 - 15 - 1 = 6 is a slash, so it matches. "word.png" is refused, because the
    // character before it is an "s" and not a folder boundary.
    const std::string file = asset_files::Lower(a.file);
    // The entry's whole name, its file name, or a tail of folders ("icons/sword.png").
    if (file == want || asset_files::Lower(FileNameOf(a.file)) == want ||
        (file.size() > want.size() && file.ends_with(want) &&
         file[file.size() - want.size() - 1] == '/')) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AssetBundle::AssetCount() const {
  return static_cast<int>(content_->assets.size());
}

// Asks the manifest only and makes nothing, so loading can still give null, for instance when the
// file's bytes are damaged.
bool AssetBundle::Contains(std::string_view name) const {
  return Find(name) >= 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& a : content_->assets) names.push_back(a.name);
  return names;
}

Ref<Object> AssetBundle::mainAsset() {
  if (content_->main_asset.empty()) return nullptr;
  // Goes through Find, so the main asset may also be named by its file name or path tail.
  return LoadAsset<Object>(content_->main_asset);
}

// The index must come from Find or lie below AssetCount; it is not checked here. The list is
// returned by value, so callers can walk it while the cached one changes.
std::vector<Ref<Object>> AssetBundle::Objects(int index) {
  auto& a = content_->assets[static_cast<size_t>(index)];
  // A made object that was destroyed elsewhere is made again.
  bool alive = a.made;
  // One destroyed object is enough to remake the whole asset: if a single sprite of an image is
  // gone, its texture and other sprites are made anew too. An empty list with made set counts as
  // alive, so an asset that gave nothing is not decoded and logged again on each load.
  for (const auto& obj : a.objects) alive = alive && obj;
  if (alive) return a.objects;
  a.objects.clear();
  a.made = true;
  if (!a.prefab.empty()) {
    // The prefab has to be registered before this first load, since an empty result is kept like
    // any other.
    if (auto t = Prefabs::Template(a.prefab)) a.objects.emplace_back(t);
    return a.objects;
  }
  const std::string& bytes = content_->files.at(a.file);
  const std::string file_name = FileNameOf(a.file);
  const std::string where = fmt::format("{}:{}", content_->name, a.file);
  switch (asset_files::Classify(file_name).kind) {
    case FileKind::Text:
      a.objects.emplace_back(asset_files::MakeText(a.name, bytes));
      break;
    case FileKind::Image:
      if (auto image = asset_files::MakeImage(a.name, file_name, bytes, where)) {
        // The texture goes first: LoadAsset<Object> answers the first object, and Unload relies on
        // the order by walking the list backwards.
        a.objects.emplace_back(image->texture);
        for (auto& s : image->sprites) a.objects.emplace_back(s);
      }
      break;
    case FileKind::Audio:
      if (auto clip = asset_files::MakeAudio(a.name, file_name, bytes, where)) {
        a.objects.emplace_back(clip);
      }
      break;
    case FileKind::Font:
      if (auto font = asset_files::MakeFont(a.name, file_name, bytes, where)) {
        a.objects.emplace_back(font);
      }
      break;
    case FileKind::Video:
      if (auto video = asset_files::MakeVideo(a.name, file_name, bytes, where)) {
        a.objects.emplace_back(video);
      }
      break;
  }
  return a.objects;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // A second Unload through a kept pointer does nothing.
  if (!alive()) return;
  if (unloadAllLoadedObjects) {
    for (auto& a : content_->assets) {
      // Sprites before their texture.
      for (auto it = a.objects.rbegin(); it != a.objects.rend(); ++it) {
        if (*it) Object::DestroyImmediate(it->get(), true);
      }
      a.objects.clear();
      a.made = false;
    }
  }
  // Comes last, since the loop above reaches the assets through this bundle's content_. From here
  // on Loaded drops the bundle, which frees its name for another load.
  Object::DestroyImmediate(this, true);
}

// ---------------------------------------------------------------- builder

AssetBundleBuilder::AssetBundleBuilder(std::string bundleName) : name_(std::move(bundleName)) {}

AssetBundleBuilder& AssetBundleBuilder::AddFile(std::string assetName, std::string fileName,
                                                std::string bytes) {
  // "hero.image.json" is stored as "assets/hero.image.json". The empty third field, the prefab
  // path, marks a file asset.
  assets_.push_back({std::move(assetName), F::kFileFolder + fileName, {}, std::move(bytes)});
  return *this;
}

AssetBundleBuilder& AssetBundleBuilder::AddPrefab(std::string assetName, std::string prefabPath) {
  assets_.push_back({std::move(assetName), {}, std::move(prefabPath), {}});
  return *this;
}

AssetBundleBuilder& AssetBundleBuilder::SetMainAsset(std::string assetName) {
  main_asset_ = std::move(assetName);
  return *this;
}

std::vector<std::uint8_t> AssetBundleBuilder::Build() const {
  // The ordered form writes members in the order they are set here, giving the same text for the
  // same input.
  nlohmann::ordered_json manifest;
  manifest[F::kVersionKey] = F::kVersion;
  manifest[F::kNameKey] = name_;
  if (!main_asset_.empty()) manifest[F::kMainAssetKey] = main_asset_;
  manifest[F::kAssetsKey] = nlohmann::ordered_json::array();
  for (const auto& a : assets_) {
    nlohmann::ordered_json entry;
    entry[F::kAssetNameKey] = a.name;
    // An empty file name means a prefab, as in AddPrefab; such an asset adds a manifest line but
    // no archive entry.
    if (a.file.empty()) {
      entry[F::kPrefabKey] = a.prefab;
    } else {
      entry[F::kFileKey] = a.file;
    }
    manifest[F::kAssetsKey].push_back(std::move(entry));
  }
  const std::string manifest_text = manifest.dump(2) + "\n";

  zip_error_t zerr;
  zip_error_init(&zerr);
  // A buffer source without data grows in memory as the archive is written.
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
  zip_t* za = out ? zip_open_from_source(out, ZIP_TRUNCATE, &zerr) : nullptr;
  if (!za) {
    const std::string message = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    if (out) zip_source_free(out);
    throw std::runtime_error("AssetBundleBuilder: " + message);
  }
  zip_error_fini(&zerr);
  // Closing or discarding the archive gives up its reference to the source. This extra one keeps
  // the buffer readable afterwards, and every path below has to free it once.
  zip_source_keep(out);
  // libzip reads the added buffers only at zip_close; these strings outlive it.
  auto add = [&](const std::string& entry, const std::string& bytes) {
    // The final 0 tells libzip not to free the bytes. With ZIP_FL_OVERWRITE, a second asset with
    // the same entry name replaces the first one's bytes, and both manifest lines then refer to
    // that entry.
    zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    const zip_int64_t index =
        s ? zip_file_add(za, entry.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A source that was not added still belongs to the caller; once added, it belongs to the
      // archive.
      if (s) zip_source_free(s);
      throw std::runtime_error("AssetBundleBuilder: cannot add " + entry);
    }
    // Fixed times keep the bytes, hence the hash, a function of the content alone.
    zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01
  };
  try {
    add(F::kManifestEntry, manifest_text);
    for (const auto& a : assets_) {
      if (!a.file.empty()) add(a.file, a.bytes);
    }
  } catch (...) {
    zip_discard(za);
    zip_source_free(out);
    throw;
  }
  if (zip_close(za) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(za);
    zip_source_free(out);
    throw std::runtime_error("AssetBundleBuilder: cannot write the archive");
  }
  std::vector<std::uint8_t> bytes;
  zip_stat_t st;
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(static_cast<size_t>(st.size));
    const zip_int64_t got = zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    // A short read is turned into the empty case, so the one throw below covers every way of
    // failing. A finished archive is never empty, as it holds at least the manifest.
    if (got != static_cast<zip_int64_t>(st.size)) bytes.clear();
  }
  zip_source_free(out);
  if (bytes.empty()) throw std::runtime_error("AssetBundleBuilder: cannot read the archive back");
  return bytes;
}

AssetBundleBuilder AssetBundleBuilder::FromFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("AssetBundleBuilder: cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  const fs::path base(folder);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(read(base / F::kManifestEntry));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("AssetBundleBuilder: bad manifest: ") + e.what());
  }
  AssetBundleBuilder builder(j.at(F::kNameKey).get<std::string>());
  builder.SetMainAsset(j.value(F::kMainAssetKey, std::string()));
  for (const auto& a : j.value(F::kAssetsKey, nlohmann::json::array())) {
    const std::string name = a.at(F::kAssetNameKey).get<std::string>();
    // An entry with both members is taken as a prefab, and its file is not read.
    if (a.contains(F::kPrefabKey)) {
      builder.AddPrefab(name, a.at(F::kPrefabKey).get<std::string>());
    } else {
      const std::string file = a.at(F::kFileKey).get<std::string>();
      // Added directly, because AddFile would put the folder in front again and make
      // "assets/assets/hero.image.json".
      builder.assets_.push_back({name, file, {}, read(base / file)});
    }
  }
  return builder;
}

}  // namespace engine
