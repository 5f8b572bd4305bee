// The user data text's known damages: each is repaired into a text that parses, anything else
// is left alone; and the shipped packed backups read or are refused as they should.
#include "profile/user_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/backup_archive.h"
#include "profile/profile_names.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// The sound text that the damaged cases are built from and that a repair must give back byte for
// byte.
const std::string kDocument = "<UserData version=\"1\"><LaunchCounter value=\"3\"/><UserList/></UserData>";

TEST(UserDataTest, KnownDamagesAreRepairedAndTheRestIsLeftAsItWas) {
  // Where nothing is repaired, the field after is unused and the text must stay identical to the
  // input. The cut case keeps 30 characters, which end in "<LaunchC", so there is no closing root
  // tag up to which the text could be restored.
  const struct Case {
    const char* what;
    std::string text;
    bool repaired;
    std::string after;  // when repaired
  } cases[] = {
      {"a sound text", kDocument, false, ""},
      {"a byte-order mark", "\xEF\xBB\xBF" + kDocument, true, kDocument},
      {"an older save's tail", kDocument + "er=\"1\"/></UserList></UserData>", true, kDocument},
      {"zero padding", kDocument + std::string(16, '\0'), true, kDocument},
      {"mark and tail", "\xEF\xBB\xBF" + kDocument + "xx", true, kDocument},
      {"cut before its end", kDocument.substr(0, 30), false, ""},
      {"no user document", "<Other/>junk", false, ""},
      {"empty", "", false, ""},
  };
  for (const Case& c : cases) {
    // The repair edits its argument in place, so each case works on a copy and the original stays
    // available for the comparison.
    std::string text = c.text;
    EXPECT_EQ(UserData::RepairText(text), c.repaired) << c.what;
    EXPECT_EQ(text, c.repaired ? c.after : c.text) << c.what;
  }
}

TEST(UserDataTest, TheShippedPackedBackupsReadOrAreRefused) {
  const struct Case {
    const char* file;
    bool reads;
  } cases[] = {
      {"assets/data/backup/sample_progress.backup", true},
      {"assets/data/backup/damaged_progress.backup", false},
      {"assets/data/backup/bad_name_progress.backup", false},
  };
  for (const Case& c : cases) {
    const std::string bytes = testing::ReadSourceFile(c.file);
    // An empty read stops the test here, so that a refusal below cannot come merely from having no
    // bytes.
    ASSERT_FALSE(bytes.empty()) << c.file;
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    if (!c.reads) {
      // A refused archive must throw BackupError itself; another exception type fails the check.
      // There are no files to look at afterwards, so the loop moves on.
      EXPECT_THROW(BackupArchive::Read(data), BackupError) << c.file;
      continue;
    }
    const auto files = BackupArchive::Read(data);
    // This has to be an assertion that stops the test, because the first entry is indexed right
    // after it.
    ASSERT_EQ(files.size(), 1u) << c.file;
    EXPECT_EQ(files[0].name, profile_names::kUserFile);
    EXPECT_NE(files[0].text.find("<LaunchCounter value=\"41\" />"), std::string::npos);
  }
}

}  // namespace
}  // namespace riposte
