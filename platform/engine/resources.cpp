#include "platform/engine/resources.h"

#include <fmt/format.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine/asset_files.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/fd.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resource_probes.h"
#include "platform/engine/world.h"

namespace engine {

namespace fs = std::filesystem;
using detail::World;

namespace {

using asset_files::FileKind;
using asset_files::Lower;

struct Entry {
  Ref<TextAsset> text;
  Ref<Texture2D> texture;
  std::vector<Ref<Sprite>> sprites;
  Ref<AudioClip> audio;
  Ref<Font> font;
  Ref<VideoClip> video;
};

struct ResourceState {
  std::string root;  // empty: the default
  std::map<std::string, Entry, std::less<>> cache;
  std::vector<std::pair<std::string, Ref<Object>>> registered;  // registration order
  std::vector<std::shared_ptr<AsyncOperation>> unloads;
};

ResourceState& ResourcesState() {
  static ResourceState* state = new ResourceState;
  return *state;
}

// Most paths are already normal ("data/master") and are taken as they are.
bool IsNormal(std::string_view path) {
  bool clean = !path.empty() && path.front() != '/' && path.back() != '/';
  for (size_t i = 0; clean && i < path.size(); ++i) {
    clean = path[i] != '\\' && !(path[i] == '/' && path[i + 1] == '/');
  }
  return clean;
}

// "/a//b/" -> "a/b"
std::string Normalize(std::string_view path) {
  if (IsNormal(path)) return std::string(path);
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '/';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

std::string DefaultRoot() {
  const std::string& configured = EngineSettings::Current().data_path;
  std::error_code ec;
  if (!configured.empty() && fs::is_directory(configured, ec)) return configured;
#ifdef RIPOSTE_ASSETS_DIR
  // Set by the build: a compiler cache may hand this file its path relative to the build folder.
  return RIPOSTE_ASSETS_DIR;
#else
  // platform/engine/resources.cpp -> the repository's assets/
  return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string();
#endif
}

bool StatIsFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Names are short: a word at a time, then the last bytes.
uint32_t NameHash(std::string_view name) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  for (size_t k = 0; i < name.size(); ++i, ++k) {
    tail |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * k);
  }
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(h ^ (h >> 29));
}

// The listings kept while a ResourceProbeScope is alive: nothing but the engine's own writes,
// which forget them, changes the folders of a load while it runs. A listing is never kept past
// the outermost scope, since outside a load anything may change a folder.
struct ProbeMemo {
  enum class Listed { kFiles, kMissing, kUnreadable };
  struct Folder {
    std::string path;
    Listed listed = Listed::kUnreadable;
    // The folder listed, held open while its listing is kept: the files it lists are opened
    // from it, which spares the walk down the path.
    Fd fd;
    // Regular files, links to them included: their names one after another in `names`, and
    // their places there in an open-addressing table by a hash of the name (a slot of length
    // 0 is free; at most half the slots are used). A listing holds a few dozen names and is
    // asked a few per document: hashing each name once costs less than sorting them, and a
    // question costs one or two slots. Places rather than views, which a move of a short
    // `names` would leave pointing nowhere.
    struct Place {
      size_t at = 0;
      uint32_t length = 0;
      uint32_t hash = 0;
    };
    std::string names;
    std::vector<Place> slots;
    bool Holds(std::string_view name) const {
      if (slots.empty() || name.empty()) return false;
      const uint32_t hash = NameHash(name);
      const size_t mask = slots.size() - 1;
      for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Place& place = slots[i];
        if (place.length == 0) return false;
        if (place.hash == hash && place.length == name.size() &&
            std::memcmp(names.data() + place.at, name.data(), name.size()) == 0) {
          return true;
        }
      }
    }
  };
  int depth = 0;
  // A load lists two or three folders: a short list searched in order beats a map.
  std::vector<Folder> folders;
};

// Folders held open at once (a scope may list many): past this, files are opened by path.
constexpr size_t kOpenFolders = 32;

// Per thread: a scope answers only the probes of the thread that opened it.
ProbeMemo& Memo() {
  thread_local ProbeMemo memo;
  return memo;
}

size_t OpenFolders() {
  const auto& folders = Memo().folders;
  return static_cast<size_t>(std::count_if(folders.begin(), folders.end(),
                                           [](const ProbeMemo::Folder& f) { return f.fd.get() >= 0; }));
}

ProbeMemo::Folder ListFolder(std::string_view folder) {
  ProbeMemo::Folder out;
  out.path = std::string(folder);
  // As the C library opens a directory stream: a name that is no folder fails at once.
  const int fd = ::open(folder.empty() ? "." : out.path.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only a folder that is not there answers "no file" for every name in it; one that cannot
    // be read may still be searched, so its files are asked for one by one.
    out.listed = errno == ENOENT || errno == ENOTDIR ? ProbeMemo::Listed::kMissing
                                                     : ProbeMemo::Listed::kUnreadable;
    return out;
  }
  // The places in listing order, before the table's size is known (kept for the thread's
  // next listing, so that a listing allocates only its names and its table).
  thread_local std::vector<ProbeMemo::Folder::Place> places;
  places.clear();
  // The stream reads through a second descriptor of its own, so that the folder stays open for
  // the files it lists.
  const int stream_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* stream = stream_fd >= 0 ? ::fdopendir(stream_fd) : nullptr;
  if (stream == nullptr && stream_fd >= 0) ::close(stream_fd);
  bool ok = stream != nullptr;
  while (ok) {
    errno = 0;
    const struct dirent* entry = ::readdir(stream);
    if (entry == nullptr) {
      ok = errno == 0;
      break;
    }
    const char* name = entry->d_name;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      regular = ::fstatat(fd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (!regular) continue;
    const size_t length = std::strlen(name);
    places.push_back({out.names.size(), static_cast<uint32_t>(length),
                      NameHash(std::string_view(name, length))});
    out.names.append(name, length);
  }
  if (stream != nullptr) ::closedir(stream);
  out.listed = ok ? ProbeMemo::Listed::kFiles : ProbeMemo::Listed::kUnreadable;
  if (ok && !places.empty() && OpenFolders() < kOpenFolders) {
    out.fd = Fd(fd);
  } else {
    ::close(fd);
  }
  if (!ok) {
    out.names.clear();
    return out;
  }
  if (places.empty()) return out;
  out.slots.resize(std::bit_ceil(2 * places.size()));
  const size_t mask = out.slots.size() - 1;
  for (const ProbeMemo::Folder::Place& place : places) {
    size_t i = place.hash & mask;
    while (out.slots[i].length != 0) i = (i + 1) & mask;
    out.slots[i] = place;
  }
  return out;
}

// The listing that answers for the folder of p inside a probe scope (listed or checked again
// if need be), and the offset of the file name in p.
ProbeMemo::Folder& ListingFor(std::string_view p, size_t* name_at) {
  ProbeMemo& memo = Memo();
  const size_t slash = p.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : p.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
  ProbeMemo::Folder* listed = nullptr;
  for (auto& candidate : memo.folders) {
    if (candidate.path == folder) {
      listed = &candidate;
      break;
    }
  }
  if (!listed) {
    memo.folders.push_back(ListFolder(folder));
    listed = &memo.folders.back();
  }
  *name_at = p.size() - name.size();
  return *listed;
}

// The path is copied only to ask the system about it.
bool IsFile(std::string_view p) {
  if (Memo().depth == 0) return StatIsFile(std::string(p));
  size_t name_at = 0;
  const ProbeMemo::Folder& listed = ListingFor(p, &name_at);
  switch (listed.listed) {
    case ProbeMemo::Listed::kFiles:
      return listed.Holds(p.substr(name_at));
    case ProbeMemo::Listed::kMissing:
      return false;
    case ProbeMemo::Listed::kUnreadable:
      break;
  }
  return StatIsFile(std::string(p));
}

// The directory `rel` names below `base`, matching each part exactly or else ignoring case.
std::optional<fs::path> ResolveDir(const fs::path& base, std::string_view rel) {
  fs::path dir = base;
  size_t start = 0;
  while (start < rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string part(rel.substr(start, end - start));
    start = end + 1;
    std::error_code ec;
    if (fs::is_directory(dir / part, ec)) {
      dir /= part;
      continue;
    }
    const std::string want = Lower(part);
    std::optional<fs::path> match;
    for (fs::directory_iterator it(dir, ec), stop; !ec && it != stop; it.increment(ec)) {
      if (it->is_directory(ec) && Lower(it->path().filename().string()) == want) {
        match = it->path();
        break;
      }
    }
    if (!match) return std::nullopt;
    dir = *match;
  }
  return dir;
}

// What the look-ups that ignore case learnt, held while the folder they looked in is the same
// and unchanged: each folder's regular files by lower-case name, and the names asked for and
// not found. A list refilling its rows asks for the same missing picture many times.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  timespec status{};
  bool operator==(const FolderStamp& o) const {
    return device == o.device && inode == o.inode && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec && status.tv_sec == o.status.tv_sec &&
           status.tv_nsec == o.status.tv_nsec;
  }
};

struct CaseMemo {
  struct Folder {
    FolderStamp stamp;
    std::unordered_map<std::string, std::string> by_lower_name;
  };
  // By the folder's path.
  std::unordered_map<std::string, Folder> folders;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // By the asked name as the exact look-up spells it, a NUL and the kind's number: the stamp of
  // the folder it was missed in.
  std::unordered_map<std::string, FolderStamp, Hash, std::equal_to<>> misses;
};
// Beside the probe memo: each thread looks up on its own.
CaseMemo& Cases() {
  thread_local CaseMemo memo;
  return memo;
}

// The folder's stamp, when it can be trusted to tell a later change: a file system's clock moves
// in steps of a few milliseconds, so a folder whose status changed within the last two seconds
// may change again under the same times and is not remembered. The status change time cannot be
// set back, so a folder's time set back after a change still tells it.
bool FolderChanged(const std::string& folder, FolderStamp& stamp) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (st.st_ctim.tv_sec + 2 > now.tv_sec || st.st_mtim.tv_sec + 2 > now.tv_sec) return false;
  stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  return true;
}

// A regular file opened for reading, or -1. Non-blocking, so that a pipe of the same name does
// not hang the probe; reads of a regular file are not affected.
int OpenRegular(const std::string& p, struct stat* st) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, st) == 0 && S_ISREG(st->st_mode)) return fd;
  ::close(fd);
  return -1;
}

// The path found is put together in `exact` as text, whose storage a caller may keep from one
// search to the next: a load asks for several names per file, and a path object splits every
// name it is made from into its parts. With `opened`, an exact match comes back already open
// there (one call less per file), else -1 is stored and the caller opens the path. With
// `suffix_found`, a name found by adding one of the kind's suffixes tells which (else empty).
bool FindFileInto(std::string& exact, std::string_view path, FileKind kind, int* opened = nullptr,
                  struct stat* opened_stat = nullptr, std::string_view* suffix_found = nullptr) {
  const auto suffixes = asset_files::Suffixes(kind);
  if (opened) *opened = -1;
  if (suffix_found) *suffix_found = {};
  if (path.empty()) return false;
  const std::string& configured = ResourcesState().root;
  const std::string fallback_root = configured.empty() ? DefaultRoot() : std::string();
  const std::string& root = configured.empty() ? fallback_root : configured;
  // The exact name first, with plain text paths (most loads end here).
  exact.reserve(root.size() + 1 + path.size() + 8);
  exact = root;
  if (!exact.empty() && exact.back() != '/') exact += '/';
  exact += path;
  const size_t stem_end = exact.size();
  // A name missed before in a folder that has not changed since is missed again at once.
  CaseMemo& cases = Cases();
  const size_t slash = path.rfind('/');
  std::string_view dir_part = slash == std::string_view::npos ? "" : path.substr(0, slash);
  std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t folder_end = stem_end - stem.size() - (slash == std::string_view::npos ? 0 : 1);
  if (!cases.misses.empty()) {
    exact += '\0';
    exact += static_cast<char>('0' + static_cast<int>(kind));
    const auto missed = cases.misses.find(std::string_view(exact));
    exact.resize(stem_end);
    if (missed != cases.misses.end()) {
      FolderStamp now;
      if (FolderChanged(exact.substr(0, folder_end), now) && now == missed->second) return false;
      cases.misses.erase(missed);
    }
  }
  // Inside a probe scope: the suffixes hold no separator, so one listing answers every name.
  size_t name_at = 0;
  const ProbeMemo::Folder* const listing =
      opened && Memo().depth > 0 ? &ListingFor(exact, &name_at) : nullptr;
  for (std::string_view suffix : suffixes) {
    exact.resize(stem_end);
    exact += suffix;
    if (opened) {
      if (listing) {
        // Inside a probe scope a name the folder does not hold is not opened, and one it lists
        // as a regular file is opened from the listed folder and not asked for its status
        // (st_mode 0: kind and size unknown).
        const ProbeMemo::Folder& listed = *listing;
        constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
        switch (listed.listed) {
          case ProbeMemo::Listed::kFiles:
            if (!listed.Holds(std::string_view(exact).substr(name_at))) continue;
            *opened = listed.fd.get() >= 0
                          ? ::openat(listed.fd.get(), exact.c_str() + name_at, kFlags)
                          : ::open(exact.c_str(), kFlags);
            break;
          case ProbeMemo::Listed::kMissing:
            continue;
          case ProbeMemo::Listed::kUnreadable:
            if (!StatIsFile(exact)) continue;
            *opened = ::open(exact.c_str(), kFlags);
            break;
        }
        if (*opened >= 0) {
          if (opened_stat) opened_stat->st_mode = 0;
          if (suffix_found) *suffix_found = suffix;
          return true;
        }
        continue;
      }
      *opened = OpenRegular(exact, opened_stat);
      if (*opened >= 0) {
        if (suffix_found) *suffix_found = suffix;
        return true;
      }
    } else if (IsFile(exact)) {
      if (suffix_found) *suffix_found = suffix;
      return true;
    }
  }
  const fs::path base(root);
  // Ignoring case, as the engine's resources do.
  std::optional<fs::path> dir = ResolveDir(base, dir_part);
  if (!dir) return false;
  const std::string dir_text = dir->string();
  FolderStamp changed;
  const bool known_time = FolderChanged(dir_text, changed);
  CaseMemo::Folder* listed = nullptr;
  if (known_time) {
    auto at = cases.folders.find(dir_text);
    if (at != cases.folders.end() && at->second.stamp == changed) listed = &at->second;
  }
  CaseMemo::Folder fresh;
  if (!listed) {
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), stop; !ec && it != stop; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string lower = Lower(it->path().filename().string());
      // Of names that differ only in case, the last listed.
      fresh.by_lower_name.insert_or_assign(std::move(lower), it->path().string());
    }
    fresh.stamp = changed;
    if (known_time) {
      listed = &(cases.folders[dir_text] = std::move(fresh));
    } else {
      listed = &fresh;
    }
  }
  std::string wanted;
  for (std::string_view suffix : suffixes) {
    wanted.assign(stem);
    wanted += suffix;
    auto it = listed->by_lower_name.find(Lower(wanted));
    if (it != listed->by_lower_name.end()) {
      exact = it->second;
      return true;
    }
  }
  // Remembered only where the exact names were asked in the same folder.
  std::string_view literal = std::string_view(exact).substr(0, folder_end);
  if (literal.size() > 1 && literal.back() == '/') literal.remove_suffix(1);
  if (known_time && dir_text == literal) {
    std::string key = exact.substr(0, stem_end);
    key += '\0';
    key += static_cast<char>('0' + static_cast<int>(kind));
    cases.misses.insert_or_assign(std::move(key), changed);
  }
  return false;
}

std::optional<std::string> FindFile(std::string_view path, FileKind kind) {
  std::string file;
  if (!FindFileInto(file, path, kind)) return std::nullopt;
  return file;
}

// Reads the open file to its end and closes it; st is its status when known (else null).
std::optional<std::string> ReadOpenFile(int fd, const struct stat* known = nullptr) {
  struct stat st {};
  if (known) st = *known;
  const bool regular = known ? S_ISREG(st.st_mode) : ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // Room for the whole file and one byte more, so that the end shows without growing.
  std::string data(regular ? static_cast<size_t>(st.st_size) + 1 : 16384, '\0');
  size_t used = 0;
  bool ok = true;
  while (true) {
    if (used == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    if (n > 0) {
      used += static_cast<size_t>(n);
      // All the bytes the size promised and a short read: the end, without asking again.
      if (regular && used == static_cast<size_t>(st.st_size) && used < data.size()) break;
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  data.resize(used);
  return data;
}

// Reads a file a listing names as regular, without asking its size: a regular file's short
// read is its end, so a file that fits the buffer takes one read. Closes fd.
std::optional<std::string> ReadListedFile(int fd) {
  constexpr size_t kChunk = 64 * 1024;
  thread_local const std::unique_ptr<char[]> chunk(new char[kChunk]);
  std::string data;
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, chunk.get(), kChunk);
    if (n > 0) {
      data.append(chunk.get(), static_cast<size_t>(n));
      if (static_cast<size_t>(n) < kChunk) break;
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return data;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return ReadOpenFile(fd);
}

// The last part of a path FindFile gave (which never ends with a separator).
std::string_view FileName(std::string_view file) {
  const size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

// The asset's name: its file name without the suffix that marked its kind.
std::string AssetName(std::string_view file, FileKind kind) {
  const std::string_view name = FileName(file);
  for (std::string_view suffix : asset_files::Suffixes(kind)) {
    if (!suffix.empty() && asset_files::EndsWithIgnoreCase(name, suffix))
      return std::string(name.substr(0, name.size() - suffix.size()));
  }
  return std::string(name);
}

void LoadText(std::string_view path, Entry& e) {
  if (e.text) return;
  int fd = -1;
  struct stat st {};
  std::string_view suffix;
  // Every document's path is put together here: its storage stays for the next.
  thread_local std::string file;
  if (!FindFileInto(file, path, FileKind::Text, &fd, &st, &suffix)) return;
  auto data = fd < 0               ? ReadFile(file)
              : st.st_mode == 0 ? ReadListedFile(fd)
                                : ReadOpenFile(fd, &st);
  if (!data) return;
  // Found by a suffix, the name is what comes before it: no suffix of a kind ends with an
  // earlier one (asset_files.cpp), so AssetName would strip the same.
  const std::string_view name = FileName(file);
  e.text = asset_files::MakeText(
      suffix.empty() ? AssetName(file, FileKind::Text)
                     : std::string(name.substr(0, name.size() - suffix.size())),
      std::move(*data));
}

void LoadImage(std::string_view path, Entry& e) {
  bool sprites_ok = !e.sprites.empty();
  for (const auto& s : e.sprites) sprites_ok = sprites_ok && s;
  if (e.texture && sprites_ok) return;
  auto file = FindFile(path, FileKind::Image);
  if (!file) return;
  auto data = ReadFile(*file);
  if (!data) return;
  auto image = asset_files::MakeImage(AssetName(*file, FileKind::Image), FileName(*file),
                                      *data, *file);
  if (!image) return;
  // Sprites keep their texture; a new texture means new sprites too.
  e.texture = image->texture;
  e.sprites = std::move(image->sprites);
}

void LoadAudio(std::string_view path, Entry& e) {
  if (e.audio) return;
  auto file = FindFile(path, FileKind::Audio);
  if (!file) return;
  auto data = ReadFile(*file);
  if (!data) return;
  e.audio = asset_files::MakeAudio(AssetName(*file, FileKind::Audio), FileName(*file),
                                   *data, *file);
}

void LoadFont(std::string_view path, Entry& e) {
  if (e.font) return;
  auto file = FindFile(path, FileKind::Font);
  if (!file) return;
  auto data = ReadFile(*file);
  if (!data) return;
  e.font = asset_files::MakeFont(AssetName(*file, FileKind::Font), FileName(*file), *data,
                                 *file);
}

void LoadVideo(std::string_view path, Entry& e) {
  if (e.video) return;
  auto file = FindFile(path, FileKind::Video);
  if (!file) return;
  auto data = ReadFile(*file);
  if (!data) return;
  e.video = asset_files::MakeVideo(AssetName(*file, FileKind::Video), FileName(*file),
                                   *data, *file);
}

}  // namespace

void Resources::SetRoot(std::string folder) {
  ResourcesState().root = std::move(folder);
}

std::string Resources::root() {
  const std::string& r = ResourcesState().root;
  return r.empty() ? DefaultRoot() : r;
}

ResourceProbeScope::ResourceProbeScope() {
  ++Memo().depth;
}
ResourceProbeScope::~ResourceProbeScope() {
  ProbeMemo& memo = Memo();
  if (--memo.depth != 0) return;
  memo.folders.clear();
}
void ResourceProbeScope::Forget() {
  Memo().folders.clear();
}

bool ResourceFileExists(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  return IsFile(path);
}

std::vector<Ref<Object>> Resources::Registered(std::string_view path, bool below) {
  // Asked before every load: most runs register nothing.
  if (ResourcesState().registered.empty()) return {};
  const std::string p = Normalize(path);
  std::vector<Ref<Object>> out;
  for (const auto& [key, obj] : ResourcesState().registered) {
    if (!obj) continue;
    const bool under =
        below &&
        (p.empty() || (key.size() > p.size() && key.starts_with(p) && key[p.size()] == '/'));
    if (key == p || under) out.push_back(obj);
  }
  return out;
}

namespace {

// A normal path is used where it stands: a copy is made only when it needs normalising, or for
// a new cache entry.
std::string_view NormalPath(std::string_view path, std::string& storage) {
  return IsNormal(path) ? path : std::string_view(storage = Normalize(path));
}

// One search of the cache, whose place also takes a new entry.
Entry& CacheEntry(std::string_view p) {
  auto& cache = ResourcesState().cache;
  auto found = cache.lower_bound(p);
  if (found == cache.end() || found->first != p) {
    found = cache.emplace_hint(found, std::piecewise_construct, std::forward_as_tuple(p),
                               std::forward_as_tuple());
  }
  return found->second;
}

}  // namespace

Ref<TextAsset> Resources::LoadTextAsset(std::string_view path) {
  std::string normalized;
  const std::string_view p = NormalPath(path, normalized);
  if (p.empty()) return nullptr;
  Entry& e = CacheEntry(p);
  LoadText(p, e);
  return e.text;
}

std::vector<Ref<Object>> Resources::LoadKinds(std::string_view path, unsigned kinds, bool all) {
  std::string normalized;
  const std::string_view p = NormalPath(path, normalized);
  std::vector<Ref<Object>> out;
  if (p.empty()) return out;
  if (kinds & kPrefab) {
    if (auto t = Prefabs::Template(p)) {
      out.emplace_back(t);
      if (!all) return out;
    }
  }
  Entry& e = CacheEntry(p);
  auto take = [&](const Ref<Object>& obj) {
    if (obj) out.push_back(obj);
    return obj && !all;
  };
  if (kinds & kText) {
    LoadText(p, e);
    if (take(e.text)) return out;
  }
  if (kinds & (kTexture | kSprite)) {
    LoadImage(p, e);
    if ((kinds & kTexture) && take(e.texture)) return out;
    if (kinds & kSprite) {
      for (const auto& s : e.sprites) {
        if (take(s)) return out;
      }
    }
  }
  if (kinds & kAudio) {
    LoadAudio(p, e);
    if (take(e.audio)) return out;
  }
  if (kinds & kFont) {
    LoadFont(p, e);
    if (take(e.font)) return out;
  }
  if (kinds & kVideo) {
    LoadVideo(p, e);
    if (take(e.video)) return out;
  }
  return out;
}

std::vector<Ref<Object>> Resources::LoadFolder(std::string_view path, unsigned kinds) {
  const std::string p = Normalize(path);
  std::vector<Ref<Object>> out;
  if (kinds & kPrefab) {
    // Registered prefabs below the folder, by path.
    std::vector<std::string> paths;
    for (const auto& candidate : Prefabs::RegisteredPaths()) {
      if (p.empty() ||
          (candidate.size() > p.size() && candidate.starts_with(p) && candidate[p.size()] == '/')) {
        paths.push_back(candidate);
      }
    }
    for (const auto& candidate : paths) {
      if (auto t = Prefabs::Template(candidate)) out.emplace_back(t);
    }
  }
  const fs::path base(root());
  std::optional<fs::path> dir = ResolveDir(base, p);
  if (!dir) return out;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(*dir, ec), stop; !ec && it != stop; it.increment(ec)) {
    if (it->is_regular_file(ec))
      files.push_back(fs::relative(it->path(), base, ec).generic_string());
  }
  std::sort(files.begin(), files.end());
  for (const auto& rel : files) {
    auto classified = asset_files::Classify(rel);
    const std::string& asset = classified.stem;
    unsigned kind = 0;
    switch (classified.kind) {
      case FileKind::Text:
        kind = kText;
        break;
      case FileKind::Image:
        kind = kTexture | kSprite;
        break;
      case FileKind::Audio:
        kind = kAudio;
        break;
      case FileKind::Font:
        kind = kFont;
        break;
      case FileKind::Video:
        kind = kVideo;
        break;
    }
    if (!(kind & kinds)) continue;
    for (auto& obj : LoadKinds(asset, kind & kinds, true)) out.push_back(obj);
  }
  return out;
}

void Resources::Register(std::string path, const Ref<Object>& asset) {
  if (!asset) return;
  ResourcesState().registered.emplace_back(Normalize(path), asset);
}

void Resources::UnloadAsset(const Ref<Object>& asset) {
  Object* obj = asset.get();
  if (!obj) return;
  if (dynamic_cast<GameObject*>(obj) || dynamic_cast<Component*>(obj)) {
    detail::LogError(
        "UnloadAsset may only be used on individual assets and can not be used on "
        "GameObject's / Components or AssetBundles",
        obj);
    return;
  }
  std::erase_if(ResourcesState().registered,
                [obj](const auto& r) { return r.second.get() == obj; });
  World::Get().Bury(obj);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  ResourcesState().unloads.push_back(op);
  return op;
}

void Resources::ProcessUnloads() {
  auto& state = ResourcesState();
  if (state.unloads.empty()) return;
  auto ops = std::move(state.unloads);
  state.unloads.clear();
  // Held by nobody but the cache: the object's own token plus the cache's Ref.
  auto unused = [](const auto& ref) { return ref && ref->liveness().use_count() <= 2; };
  auto drop = [&](auto& ref) {
    if (unused(ref)) World::Get().Bury(ref.get());
  };
  for (auto& [path, e] : state.cache) {
    // Sprites first: they hold their texture.
    for (auto& s : e.sprites) drop(s);
    std::erase_if(e.sprites, [](const auto& s) { return !s; });
    drop(e.texture);
    drop(e.text);
    drop(e.audio);
    drop(e.font);
    drop(e.video);
  }
  for (auto& op : ops) op->Complete();
}

void Resources::ResetForTests() {
  auto& state = ResourcesState();
  state.root.clear();
  state.cache.clear();
  state.registered.clear();
  state.unloads.clear();
}

}  // namespace engine
