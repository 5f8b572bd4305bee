// Saving a profile of about 200 KB the way the save scheduler does: serialise the user data
// document once, sign it, write the user file and its backup with their signatures through the
// crash-safe write (temporaries synced, renamed, folder synced), then the enciphered user
// storage. Beside it, in the same run: the same work without any file (serialise and sign), and
// the references: pugixml writing the same document to one file with no sync, and the same bytes
// written and synced with plain POSIX calls, which gives the sync cost apart.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "core/base/file_paths.h"
#include "platform/engine/debug.h"
#include "platform/native/keychain.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "profile/storage/data_digest.h"
#include "profile/storage/local_storage.h"
#include "profile/storage/stored_data.h"
#include "profile/storage/xml_text.h"

namespace {

using namespace riposte;
namespace fs = std::filesystem;

// A user list whose one user holds 1,500 progress records: about 200 KB of text.
std::string UserDocumentText() {
  std::ostringstream text;
  text << "<UserData version='1'><UserSettings language='en' user='0'/><" << profile_names::kUserList
       << "><User index='0' id='bench' level='12' coins='51200' gems='340' energy='10' maxEnergy='10'>"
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

  Fixture() {
    root = fs::temp_directory_path() / ("riposte_bench_save_" + std::to_string(::getpid()));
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

void BM_SaveProfile(benchmark::State& state) {
  Fixture f;
  const std::size_t bytes = XmlText::Serialize(GameData::Instance().UserDocument()).size();
  for (auto _ : state) PlayerProfile::SaveUserDocument();
  state.counters["profile_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);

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
