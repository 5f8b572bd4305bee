// The backup service's check reply: its outcomes, and its fuzz entry over mutations of the
// front's answers.
#include "services/backup_check_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// The declaration has to match the definition in namespace, name and parameter types, or the test
// fails to link.
int FuzzBackupCheckReply(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

using Outcome = BackupCheckReply::Outcome;

// Each refused case breaks one thing in a reply that would otherwise be read, so its outcome
// points at that one rule. The level 4294967296 is 2^32, the first number 32 bits cannot hold.
TEST(BackupCheckReplyTest, EachReplyEndsInItsOutcome) {
  // The text stops inside "data" after a comma, so a case has to add the digest and the address
  // and close both braces. The level is quoted while the time is a bare number.
  const std::string held = R"({"status":"ok","data":{"exists":true,"version":"2.2","level":"7","time":1767225600,)";
  const struct Case {
    const char* what;
    std::string text;
    Outcome outcome;
  } cases[] = {
      {"a backup, numbers as texts too", held + R"("digest":"","url":"https://b.example/f"}})", Outcome::Backup},
      {"no backup", R"({"status":"ok","data":{"exists":false}})", Outcome::NoBackup},
      {"another status", R"({"status":"busy","data":{"exists":true}})", Outcome::BadStatus},
      {"no status", R"({"data":{"exists":true}})", Outcome::BadStatus},
      {"an address that is no web address", held + R"("digest":"","url":"file:///etc/passwd"}})", Outcome::BadStatus},
      {"a level past 32 bits", R"({"status":"ok","data":{"exists":true,"version":"2","level":4294967296,"time":1,"digest":"","url":"http://a/"}})",
       Outcome::BadStatus},
      {"a value missing", R"({"status":"ok","data":{"exists":true,"version":"2.2"}})", Outcome::BadStatus},
      {"not JSON", "<html>", Outcome::Unreadable},
      {"too long", std::string(BackupCheckReply::kMaxReplyBytes + 1, ' '), Outcome::Unreadable},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupCheckReply::Read(c.text).outcome, c.outcome) << c.what;
  // The first case has to stay the complete backup, because its fields are read again here. The
  // quoted "7" comes back as the number 7.
  const BackupCheckReply reply = BackupCheckReply::Read(cases[0].text);
  EXPECT_EQ(reply.level, 7);
  EXPECT_EQ(reply.time, 1767225600);
  EXPECT_EQ(reply.url, "https://b.example/f");
}

TEST(BackupCheckReplyTest, MutatedRepliesEndInAnOutcomeWithinBounds) {
  engine::LogCapture log;
  std::vector<std::string> seeds;
  for (const char* name : {"backup.json", "none.json", "hostile.json", "status.json"}) {
    seeds.push_back(testing::ReadSourceFile(std::string("fuzz/corpus/backup_check_reply/") + name));
  }
  // An empty first seed ends the test here, so the replay never runs without its backup reply.
  ASSERT_FALSE(seeds[0].empty());
  testing::ReplaySeedMutations(testing::FuzzBackupCheckReply, seeds, 3000, 191, false, "{}[]\":,0123456789truefalse");
}

}  // namespace
}  // namespace riposte
