// Saving a profile of about 200 KB the way the save scheduler does: serialise the user data
// document once, sign it, write the user file and its backup with their signatures through the
// crash-safe write (temporaries synced, renamed, folder synced), then the enciphered user
// storage. Beside it, in the same run: the same work without any file (serialise and sign), and
// the references: the same save with a fresh temporary per file and a new signing thread per
// save, pugixml writing the same document to one file with no sync, and the same bytes written
// and synced with plain POSIX calls. The syncs are reported apart: every fsync and
// rename of the program is timed on its way to the system's (it still syncs and renames), and
// the full save gives its time inside each and the rest; the same save also runs on a memory
// file system.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdarg.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/native/keychain.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"
#include "storage/stored_data.h"
#include "storage/xml_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Time spent inside fsync and the number of calls, and time inside rename, since the last reset.
double sync_seconds = 0;
int sync_calls = 0;
double rename_seconds = 0;
// Time inside open and write: the part of the rest that the file system takes.
double open_seconds = 0;
double write_seconds = 0;

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const Open system_open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
  unsigned mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, unsigned);
    va_end(args);
  }
  const auto start = Clock::now();
  const int result = system_open(path, flags, mode);
  open_seconds += std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write system_write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  const auto start = Clock::now();
  const ssize_t result = system_write(fd, data, size);
  write_seconds += std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// Every fsync of the program passes here: the save's own calls are timed, not replaced.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync system_fsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  const auto start = Clock::now();
  const int result = system_fsync(fd);
  sync_seconds += std::chrono::duration<double>(Clock::now() - start).count();
  ++sync_calls;
  return result;
}

// The same for rename, which on a file system without a journal frees the replaced file's
// blocks on the spot.
extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename system_rename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const auto start = Clock::now();
  const int result = system_rename(from, to);
  rename_seconds += std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// And for the swap of a kept temporary with its target.
extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to,
                         unsigned flags) {
  using Renameat2 = int (*)(int, const char*, int, const char*, unsigned);
  static const Renameat2 system_renameat2 =
      reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
  const auto start = Clock::now();
  const int result = system_renameat2(from_dir, from, to_dir, to, flags);
  rename_seconds += std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

namespace {

using namespace riposte;
namespace fs = std::filesystem;

// A user list whose one user holds 1,500 progress records: about 200 KB of text.
std::string UserDocumentText() {
  std::ostringstream text;
  text << "<UserData version='1'><UserSettings language='en' user='0'/><"
       << profile_names::kUserList
       << "><User index='0' id='bench' level='12' coins='51200' gems='340' energy='10' "
          "maxEnergy='10'>"
       << "<records>";
  for (int i = 0; i < 1500; ++i) {
    text << "<record name='campaign|entry" << i / 4 << "|setup" << i % 4 << "' opened='" << i % 7
         << "' completed='" << i % 5 << "' seedA='" << 1000003 * i << "' seedB='" << 7919 * i
         << "' firstTime='" << 1700000000 + i << "'/>";
  }
  text << "</records></User></" << profile_names::kUserList << "></UserData>";
  return text.str();
}

struct Fixture {
  fs::path root;
  engine::LogCapture quiet;

  explicit Fixture(const fs::path& base = fs::temp_directory_path()) {
    root = base / ("riposte_bench_save_" + std::to_string(::getpid()));
    fs::create_directories(root / "persistent");
    fs::create_directories(root / "cache");
    native::KeychainStore::SetStoreFile((root / "keychain.json").string());
    FilePaths::InitForTests((root / "persistent").string(), (root / "cache").string());
    fs::create_directories(FilePaths::GetUserFolder());
    LocalStorage::SetIntegrityChecksEnabled(true);
    GameData::Reset();
    GameData::Instance().UserDocument().load_string(UserDocumentText().c_str());
    GameData::Instance().GetUserStorage().Load();
  }
  ~Fixture() {
    GameData::Reset();
    SaveScheduler::ResetForTests();
    FilePaths::ResetForTests();
    LocalStorage::ResetForTests();
    native::KeychainStore::ResetForTests();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Counters (medians per save, milliseconds): the whole save, its time inside fsync and inside
// rename, the rest (the save's own work: serialise, sign, write into the page cache, open,
// close) and, of the rest, the time inside open and inside write; the processor time of all the
// program's threads; also the syncs per save and the saved bytes.
template <class Save>
void Measure(benchmark::State& state, std::size_t bytes, const Save& save) {
  std::vector<double> totals, syncs, renames, rest, cpu, opens, writes;
  int calls = 0;
  for (auto _ : state) {
    sync_seconds = 0;
    rename_seconds = 0;
    open_seconds = 0;
    write_seconds = 0;
    sync_calls = 0;
    const double cpu_start = ProcessCpuMs();
    const auto start = Clock::now();
    save();
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    cpu.push_back(ProcessCpuMs() - cpu_start);
    totals.push_back(total);
    syncs.push_back(sync_seconds * 1000);
    renames.push_back(rename_seconds * 1000);
    rest.push_back(total - (sync_seconds + rename_seconds) * 1000);
    opens.push_back(open_seconds * 1000);
    writes.push_back(write_seconds * 1000);
    calls = sync_calls;
  }
  state.counters["profile_bytes"] = static_cast<double>(bytes);
  state.counters["save_ms"] = Median(totals);
  state.counters["fsync_ms"] = Median(syncs);
  state.counters["rename_ms"] = Median(renames);
  state.counters["rest_ms"] = Median(rest);
  state.counters["cpu_ms"] = Median(cpu);
  state.counters["open_ms"] = Median(opens);
  state.counters["write_ms"] = Median(writes);
  state.counters["fsyncs"] = calls;
}

void SaveProfile(benchmark::State& state, const fs::path& base) {
  Fixture f(base);
  const std::size_t bytes = XmlText::Serialize(GameData::Instance().UserDocument()).size();
  Measure(state, bytes, [] { PlayerProfile::SaveUserDocument(); });
}

// Reference: the same save made the simple way, in the same folder under other names: a new
// signing thread per save and a fresh temporary per file, renamed over the target (whose blocks
// the file system then frees).
void BM_Reference_SaveWithFreshTemporaries(benchmark::State& state) {
  Fixture f;
  PlayerProfile::SaveUserDocument();  // the user storage file to copy
  const std::string storage_bytes = [] {
    std::ifstream in(GameData::GetUserStorageFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  const std::string key = LocalStorage::SignatureKey();
  const std::string folder = FilePaths::GetUserFolder();
  // The signature is asked for once the data's temporary is synced, as the save does.
  auto write_pair = [](const std::string& path, std::string_view bytes, const auto& sig) {
    engine::PreparedFileWrite data, signature;
    const std::string sig_path = path + ".sig";
    return data.Prepare(path, bytes, nullptr, {}, path + ".tmp") &&
           signature.Prepare(sig_path, sig(), nullptr, {}, sig_path + ".tmp") && data.Commit() &&
           signature.Commit() && engine::SyncFolderOf(path);
  };
  std::string text;
  XmlText::SerializeInto(GameData::Instance().UserDocument(), text);
  const std::size_t bytes = text.size();
  bool ok = true;
  Measure(state, bytes, [&] {
    XmlText::SerializeInto(GameData::Instance().UserDocument(), text);
    auto signing = std::async(std::launch::async, [&] { return DataDigest::OfText(text, key); });
    std::string signature;
    const auto take = [&] {
      if (signing.valid()) signature = signing.get();
      return signature;
    };
    ok = write_pair(folder + "/reference_user.xml", text, take) && ok;
    take();
    ok = write_pair(folder + "/reference_backup.xml", text, take) && ok;
    ok = write_pair(folder + "/reference_storage.dat", storage_bytes,
                    [&] { return DataDigest::OfText(storage_bytes, key); }) && ok;
  });
  if (!ok) state.SkipWithError("a reference write failed");
}
BENCHMARK(BM_Reference_SaveWithFreshTemporaries)->Unit(benchmark::kMillisecond);

// On the disk of the temporary folder.
void BM_SaveProfile(benchmark::State& state) {
  SaveProfile(state, fs::temp_directory_path());
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);

// The same save on a memory file system, where a sync and a rename wait for no disk: the
// save's own cost.
void BM_SaveProfileInMemoryFileSystem(benchmark::State& state) {
  std::error_code ec;
  if (!fs::is_directory("/dev/shm", ec)) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  SaveProfile(state, "/dev/shm");
}
BENCHMARK(BM_SaveProfileInMemoryFileSystem)->Unit(benchmark::kMillisecond);

// The same serialisation and signature, no file written.
void BM_SaveProfileWithoutFiles(benchmark::State& state) {
  Fixture f;
  const std::string key = LocalStorage::SignatureKey();
  for (auto _ : state) {
    const std::string text = XmlText::Serialize(GameData::Instance().UserDocument());
    benchmark::DoNotOptimize(DataDigest::OfText(text, key));
  }
}
BENCHMARK(BM_SaveProfileWithoutFiles)->Unit(benchmark::kMillisecond);

// Reference: the XML library writing the document to one file, nothing synced or signed.
void BM_Reference_PugixmlSaveFile(benchmark::State& state) {
  Fixture f;
  const std::string path = (f.root / "reference.xml").string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameData::Instance().UserDocument().save_file(path.c_str()));
  }
}
BENCHMARK(BM_Reference_PugixmlSaveFile)->Unit(benchmark::kMillisecond);

// Reference: the saved bytes written and synced once with plain system calls: the sync cost of
// one file (a save syncs four files and one folder).
void BM_Reference_WriteAndSyncOnce(benchmark::State& state) {
  Fixture f;
  const std::string text = XmlText::Serialize(GameData::Instance().UserDocument());
  const std::string path = (f.root / "reference.bin").string();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    benchmark::DoNotOptimize(::fsync(fd));
    ::close(fd);
  }
}
BENCHMARK(BM_Reference_WriteAndSyncOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
