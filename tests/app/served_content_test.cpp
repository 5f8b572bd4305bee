// The content archive the in-process game server serves, fetched from its front as a download
// is: signed by the server's key it loads, its settings naming the front for the server list;
// signed by another key, or altered after signing, it is refused with a message and nothing of
// it is used.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/served_content.h"
#include "data/content_archive_crypto.h"
#include "data/content_names.h"
#include "data/content_service.h"
#include "data/content_source.h"
#include "data/data_cipher.h"
#include "support/engine_fixture.h"
#include "server/content_signer.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

namespace nc = names::content;

// Each test gets its own server and its own ContentService, while the archive settings are shared
// statics that SetUp changes and TearDown puts back. The server has no thread of its own here: it
// moves on only when Load calls RunOnce.
class ServedContentTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game_server::ServerOptions options;
    options.sign_content = true;
    server_ = std::make_unique<game_server::GameServer>(options);
    server_->Start({-1, 0});
    front_ = server_->addresses().at(0);
    // Taken before Apply, since TearDown restores from this copy. Only the public key is replaced
    // in the second copy, so the cipher key and iv stay the ones the archive is read with.
    keys_ = ContentArchiveSettings::Current();
    ContentArchiveSettings verifying = keys_;
    verifying.publicKeyBase64 = server_->content_signer()->PublicKeyBase64();
    ContentArchiveSettings::Apply(verifying);
    service_.Loaded().Add(this, [this] { ++loaded_; });
    service_.LoadFailed().Add(this, [this] { ++failed_; });
    // The path loses its first character when joined to front_, but ServeFile in Load is given it
    // whole.
    service_.SetArchiveAddress(front_ + std::string(kServedArchivePath).substr(1));
  }
  void TearDown() override {
    server_->Stop();
    ContentArchiveSettings::Apply(keys_);
    EngineTest::TearDown();
  }

  // A failed build is reported through EXPECT, so the caller still gets whatever bytes were
  // written and carries on.
  std::vector<std::uint8_t> Build(const game_server::ContentSigner& signer) {
    std::vector<std::uint8_t> archive;
    std::string error;
    EXPECT_TRUE(BuildServedArchive(std::string(RIPOSTE_TEST_ASSETS) + "/data/content", front_, signer, archive, error)) << error;
    return archive;
  }
  // Serves the bytes, loads from the front, and waits a bounded time for the outcome.
  void Load(std::vector<std::uint8_t> archive) {
    server_->ServeFile(kServedArchivePath, std::move(archive), "application/zip");
    // Read before StartLoading, so an outcome raised inside that call counts too. The sum covers
    // both results: from 0, one load or one failure makes it 1 and ends the wait.
    const int before = loaded_ + failed_;
    service_.StartLoading();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loaded_ + failed_ == before && std::chrono::steady_clock::now() < until) {
      // Server and engine take turns on this one thread; without either call the download would
      // stall until the ten seconds ran out.
      server_->RunOnce(1);
      Frame();
    }
    // ASSERT leaves only this helper, not the test, so callers check the counters themselves.
    ASSERT_NE(loaded_ + failed_, before) << "no outcome in time";
  }

  std::unique_ptr<game_server::GameServer> server_;
  std::string front_;
  ContentArchiveSettings keys_;
  ContentService service_;
  int loaded_ = 0;
  int failed_ = 0;
};

TEST_F(ServedContentTest, TheServersSignedArchiveLoadsAndNamesItsFront) {
  Load(Build(*server_->content_signer()));
  ASSERT_EQ(loaded_, 1);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(service_.NextServerAddress(), front_) << "the list is asked of the server's front";
  EXPECT_EQ(service_.NextServerAddress(), front_) << "and of nothing else";
  EXPECT_TRUE(service_.GetItemIndex());
}

TEST_F(ServedContentTest, AnArchiveSignedByAnotherKeyOrAlteredIsRefusedAndNothingOfItIsUsed) {
  const game_server::ContentSigner stranger;
  std::vector<std::uint8_t> altered = Build(*server_->content_signer());
  {
    // The settings table's address changed after signing: the data entry is enciphered anew
    // under the same keys, so only the signature can tell.
    const ZipArchive outer{std::span<const std::uint8_t>(altered)};
    // The data entry deciphers to a second zip, which holds the tables.
    const auto inner = ContentArchiveCrypto::Decipher(outer.Read(nc::DataEntryName));
    ASSERT_TRUE(inner);
    const ZipArchive tables{std::span<const std::uint8_t>(*inner)};
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
    for (const std::string& name : tables.Names()) {
      std::string text = tables.ReadString(name);
      if (name == nc::SettingsTable) {
        const std::size_t at = text.find(front_);
        // Proves the address is there to change; otherwise the archive would stay unaltered and
        // replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, front_.size(), "http://attacker.example/");
      }
      entries.emplace_back(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    const std::vector<std::uint8_t> changed = ZipArchive::Write(entries);
    const auto enciphered = DataCipher::EncryptBytes(changed, ContentArchiveSettings::Current().key,
                                                     ContentArchiveSettings::Current().iv);
    ASSERT_TRUE(enciphered);
    // The right side is built in full before the assignment, so the old signature is read from
    // outer while the bytes it was opened on are still in place.
    altered = ZipArchive::Write({{nc::DataEntryName, *enciphered},
                                 {nc::SignatureEntryName, outer.Read(nc::SignatureEntryName)}});
  }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> archive;
  } cases[] = {{"signed by another key", Build(stranger)}, {"altered after signing", altered}};
  // By reference, because each archive is moved out of the array into Load.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one service and one log. Without the clearing, the first refusal's message
    // and count would carry over into the second case's checks.
    log().Clear();
    failed_ = 0;
    loaded_ = 0;
    Load(std::move(c.archive));
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(loaded_, 0);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "signature does not match")) << "the refusal says why";
    EXPECT_FALSE(service_.NextServerAddress()) << "no address of it is used";
    EXPECT_FALSE(service_.GetItemIndex()) << "no table of it is used";
    EXPECT_FALSE(std::filesystem::exists(ContentService::CachedArchivePath())) << "nothing of it is kept";
  }
}

}  // namespace
}  // namespace riposte::app
