// The three-integer records of the fight code and the folder's text-file reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/internal/rules/int_triple_list.h"
#include "content/internal/rules/text_file_reader.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Exercises two small helpers of the rules folder: a list of integer records looked up by key, and
// a reader that returns the text of a file in one fixed folder. The list is plain memory; the
// reader is tried against real files in a temporary directory.
TEST(SmallRuleRecordsTest, TriplesAreFoundByKeyAndReplaced) {
  EXPECT_EQ(IntTriple(2, 3).Key, -1);
  IntTripleList list;
  EXPECT_EQ(list.Find(0), nullptr);
  EXPECT_TRUE(list.Set(1, 2, 1));
  EXPECT_TRUE(list.Set(0, 2, 0));
  EXPECT_TRUE(list.Set(1, 7, 8));  // replaces, does not append
  ASSERT_EQ(list.GetTriples().size(), 2u);
  EXPECT_EQ(list.Find(1)->Value1, 7);
  EXPECT_EQ(list.Find(1)->Value2, 8);
  // A new key is appended and a replaced one keeps its place, so the order is that of first
  // insertion, not of the key.
  EXPECT_EQ(list.GetTriples()[0].Key, 1);
}

TEST(SmallRuleRecordsTest, TheReaderReadsPlainNamesOfItsFolderOnly) {
  engine::LogCapture log;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "riposte_text_reader";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "empty.txt").close();
  std::ofstream(dir / "note.txt") << "hello";
  const TextFileReader reader(dir.string() + "/");
  EXPECT_EQ(reader.Read("note.txt"), std::optional<std::string>("hello"));
  EXPECT_EQ(reader.Read("empty.txt"), std::optional<std::string>(""));
  EXPECT_EQ(reader.Read("missing.txt"), std::nullopt);  // none, not an empty text
  for (const char* name : {"", ".", "..", "../note.txt", "/etc/hostname", "sub/note.txt", "a\\b"}) {
    EXPECT_EQ(reader.Read(name), std::nullopt) << name;
  }
  // A refused name and a missing file both return no value; the logged error is what reports the
  // refusal.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "plain file name"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace riposte
