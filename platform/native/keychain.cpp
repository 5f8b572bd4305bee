#include "platform/native/keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/fd.h"
#include "platform/engine/test_resets.h"
#include "platform/native/native_string.h"

namespace native {

namespace {

struct KeychainState {
  std::mutex mutex;
  std::string file;
  bool refuse_writes = false;
  bool supported = true;
  // What the first look of the process found wrong with the file, for the saves it signed.
  bool looked = false;
  std::string lost;
};

KeychainState& SharedKeychainState() {
  static KeychainState state;
  static const bool reset_added = [] {
    engine::TestResets::Add("native.keychain", [] { KeychainStore::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return state;
}

std::string FileLocked() {
  return SharedKeychainState().file.empty()
             ? engine::EngineSettings::Current().home_folder + "/keychain.json"
             : SharedKeychainState().file;
}

// Bytes a keychain file holds at the most: a longer one is damage.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// What is there at `file`: its bytes, nothing (missing), or an error (a folder, no permission, an
// I/O error: a read error, not damage). A link is damage: it is never read through.
struct FileRead {
  bool found = false;
  std::string bytes;
  int error = 0;
  bool damaged = false;
  bool link = false;
};

FileRead ReadStore(const std::string& file) {
  FileRead read;
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) read.error = errno;
    return read;
  }
  read.found = true;
  if (S_ISLNK(st.st_mode)) {
    read.damaged = true;
    read.link = true;
    return read;
  }
  if (S_ISDIR(st.st_mode)) {
    read.error = EISDIR;
    return read;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    read.damaged = true;
    return read;
  }
  engine::Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) {
    read.error = errno;
    return read;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.error = errno;
      return read;
    }
    if (n == 0) break;
    read.bytes.append(buffer, static_cast<size_t>(n));
    if (read.bytes.size() > kMaxFileBytes) {
      read.damaged = true;
      return read;
    }
  }
  return read;
}

// A missing file holds no items. A damaged file (not JSON, too long, a link) is set aside as
// <file>.corrupt, .corrupt.1, ... (and an error logged) rather than overwritten by the next add.
// A file that is there but cannot be read is left as it is: `unreadable` says why, and nothing
// may be written over it.
nlohmann::json Load(const std::string& file, std::string* unreadable = nullptr) {
  const FileRead read = ReadStore(file);
  const bool first_look = !SharedKeychainState().looked;
  SharedKeychainState().looked = true;
  if (read.error != 0) {
    const std::string why = std::strerror(read.error);
    engine::Debug::LogError(fmt::format("Keychain: could not read {} ({}); left as it is", file, why));
    if (unreadable) *unreadable = why;
    return nlohmann::json::object();
  }
  if (!read.found) {
    if (first_look) SharedKeychainState().lost = "was missing";
    return nlohmann::json::object();
  }
  nlohmann::json doc = nlohmann::json::value_t::discarded;
  if (!read.damaged) doc = nlohmann::json::parse(read.bytes, nullptr, false);
  if (doc.is_object()) return doc;
  // Numbered: an earlier set-aside is never replaced. A link is moved aside itself, never
  // read or written through.
  const std::string aside = engine::SetAsideFile(file);
  const std::string what = read.link ? "is a link, refused" : "could not be read";
  const std::string kept = aside.empty() ? "it could not be set aside either" : "set aside as " + aside;
  engine::Debug::LogError(fmt::format("Keychain: {} {}; {}", file, what, kept));
  if (first_look)
    SharedKeychainState().lost = (read.link ? "was a link, " : "could not be read, ") + kept;
  return nlohmann::json::object();
}

bool Store(const std::string& file, const nlohmann::json& doc) {
  std::string error;
  if (engine::WriteFileAtomic(file, doc.dump(2), &error)) return true;
  engine::Debug::LogError("Keychain: could not write " + file + " (" + error + ")");
  return false;
}

}  // namespace

std::optional<std::string> KeychainStore::Find(const std::string& service,
                                               const std::string& account) {
  std::lock_guard lock(SharedKeychainState().mutex);
  auto doc = Load(FileLocked());
  auto it = doc.find(service);
  if (it == doc.end() || !it->is_object()) return std::nullopt;
  auto item = it->find(account);
  if (item == it->end() || !item->is_string()) return std::nullopt;
  return item->get<std::string>();
}

bool KeychainStore::Add(const std::string& service, const std::string& account,
                        const std::string& value) {
  // A duplicate item is refused, as in a batch.
  return AddAll({Item{service, account, value}});
}

bool KeychainStore::AddAll(const std::vector<Item>& items) {
  std::lock_guard lock(SharedKeychainState().mutex);
  if (SharedKeychainState().refuse_writes) return false;
  const std::string file = FileLocked();
  std::string unreadable;
  auto doc = Load(file, &unreadable);
  if (!unreadable.empty()) return false;
  for (const Item& item : items) {
    if (!doc[item.service].is_object()) doc[item.service] = nlohmann::json::object();
    if (doc[item.service].contains(item.account)) return false;
    doc[item.service][item.account] = item.value;
  }
  return Store(file, doc);
}

void KeychainStore::Remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(SharedKeychainState().mutex);
  const std::string file = FileLocked();
  std::string unreadable;
  auto doc = Load(file, &unreadable);
  if (!unreadable.empty()) return;
  auto it = doc.find(service);
  if (it == doc.end() || !it->is_object()) return;
  it->erase(account);
  Store(file, doc);
}

std::string KeychainStore::LostWhy() {
  std::lock_guard lock(SharedKeychainState().mutex);
  return SharedKeychainState().lost;
}

std::string KeychainStore::ReadError() {
  std::lock_guard lock(SharedKeychainState().mutex);
  const std::string file = FileLocked();
  const FileRead read = ReadStore(file);
  return read.error != 0 ? "could not read " + file + " (" + std::strerror(read.error) + ")" : std::string();
}

void KeychainStore::SetStoreFile(std::string path) {
  std::lock_guard lock(SharedKeychainState().mutex);
  SharedKeychainState().file = std::move(path);
  SharedKeychainState().looked = false;
  SharedKeychainState().lost.clear();
}

std::string KeychainStore::storeFile() {
  std::lock_guard lock(SharedKeychainState().mutex);
  return FileLocked();
}

void KeychainStore::SetRefuseWrites(bool refuse) {
  std::lock_guard lock(SharedKeychainState().mutex);
  SharedKeychainState().refuse_writes = refuse;
}

bool KeychainStore::refusesWrites() {
  std::lock_guard lock(SharedKeychainState().mutex);
  return SharedKeychainState().refuse_writes;
}

void KeychainStore::SetSupported(bool supported) {
  std::lock_guard lock(SharedKeychainState().mutex);
  SharedKeychainState().supported = supported;
}

bool KeychainStore::supported() {
  std::lock_guard lock(SharedKeychainState().mutex);
  return SharedKeychainState().supported;
}

void KeychainStore::ResetForTests() {
  std::lock_guard lock(SharedKeychainState().mutex);
  SharedKeychainState().file.clear();
  SharedKeychainState().refuse_writes = false;
  SharedKeychainState().supported = true;
  SharedKeychainState().looked = false;
  SharedKeychainState().lost.clear();
}

std::string NewUuidString() {
  static std::mutex mutex;
  static std::mt19937_64 gen{std::random_device{}()};
  std::uint64_t hi, lo;
  {
    std::lock_guard lock(mutex);
    hi = gen();
    lo = gen();
  }
  hi = (hi & ~0xF000ull) | 0x4000ull;              // version 4
  lo = (lo & ~(0xC0ull << 56)) | (0x80ull << 56);  // RFC 4122 variant
  return fmt::format("{:08X}-{:04X}-{:04X}-{:04X}-{:012X}", hi >> 32, (hi >> 16) & 0xFFFF,
                     hi & 0xFFFF, lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

}  // namespace native

extern "C" char* KeychainDeviceId(const char* service) {
  const std::string name = service ? service : "";
  constexpr const char* kAccount = "UNIQUE_ID";
  auto id = native::KeychainStore::Find(name, kAccount);
  if (!id) {
    id = native::NewUuidString();
    native::KeychainStore::Add(name, kAccount, *id);  // a refused add still answers the new id
  }
  return native::CopyString(*id);
}
