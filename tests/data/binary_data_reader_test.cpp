/*
 * Feeds hand-built byte blocks to BinaryDataReader and checks the decoded tree, the flat lists,
 * the logged errors and the exceptions. A block holds a move name table, a string table, seven
 * list sizes, the entries' move indexes, a scale, the floats, the ints, the table targets and last
 * the tree that takes slices of those lists. Moves are found by name in MoveLookup, so they must
 * be registered before Read; AttachToMoves then hands the entries to them.
 */
#include "data/binary_data_reader.h"

#include <gtest/gtest.h>

#include "binary_block_builder.h"
#include "data/game_constants.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

using testing::BlockBuilder;

class BinaryDataReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lookup is static, so it is emptied before and after each test; a move left by another
    // test could make an unknown name resolve.
    MoveLookup::Clear();
    jab = std::make_shared<MoveAiTarget>("jab");
    kick = std::make_shared<MoveAiTarget>("kick");
    MoveLookup::AddMove(jab);
    MoveLookup::AddMove(kick);
  }
  void TearDown() override { MoveLookup::Clear(); }

  std::shared_ptr<MoveAiTarget> jab, kick;
  // As a member it is built before SetUp and catches whatever a test logs.
  engine::LogCapture log;
};

TEST_F(BinaryDataReaderTest, AllZeroBlockDecodesEmpty) {
  BlockBuilder b;
  // Both tables are empty and all seven sizes are zero, which leaves the scale as the last value
  // to read.
  b.U16(0).I16(0).Sizes(0, 0, 0, 0, 0, 0, 0).I16(0);
  BinaryDataReader block;
  block.Read(b.bytes, 1, "ryo");
  EXPECT_TRUE(block.entries.empty());
  EXPECT_TRUE(block.tables.empty());
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(BinaryDataReaderTest, EmptyArrayLeavesTheBlockUntouched) {
  BinaryDataReader block;
  // Values set beforehand show that an empty input neither clears nor replaces anything, the tag
  // included.
  block.tag = "kept";
  block.floats = {1.0f};
  block.Read({}, 2, "other");
  EXPECT_EQ(block.tag, "kept");
  EXPECT_EQ(block.floats.size(), 1u);
}

TEST_F(BinaryDataReaderTest, UnknownMoveEntryIsDroppedAndTheRestDecodes) {
  const auto bytes = testing::SampleBlock();
  BinaryDataReader block;
  block.Read(bytes, 2, "mai");
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);

  // The block holds two entries, but the first names "ghost", which is not registered.
  ASSERT_EQ(block.entries.size(), 1u);
  const AiMoveEntry& entry = block.entries[0];
  EXPECT_EQ(entry.move, kick);
  ASSERT_EQ(entry.groups->size(), 1u);
  const AiGroup& group = *(*entry.groups)[0];
  EXPECT_EQ(group.key, "near");
  ASSERT_EQ(group.sections.size(), 1u);
  EXPECT_EQ(group.sections[0]->name, "s1");
  EXPECT_EQ(group.sections[0]->value, 12);
  ASSERT_EQ(group.sections[0]->rows.size(), 1u);
  ASSERT_EQ(group.sections[0]->rows[0]->tables.size(), 1u);
  const RangeTable& table = *group.sections[0]->rows[0]->tables[0];
  // The table refers to its target weakly, so the move has to be locked to compare it.
  EXPECT_EQ(table.target.lock(), jab);
  // Tables take their slices one after another. The dropped entry's table used up 2 floats and 1
  // int, so this one starts at the third float. Its stored 1, 2 and 10 times the scale 5 give 5,
  // 10 and 50.
  EXPECT_EQ(table.thresholds, (std::vector<float>{5.0f, 10.0f, 50.0f}));
  EXPECT_EQ(table.values, (std::vector<int32_t>{8, 9}));
  // Three thresholds bound two values: 7 lies between 5 and 10 and gives 8, 20 lies between 10 and
  // 50 and gives 9. The last threshold is already outside, and outside means -1.
  EXPECT_EQ(table.Lookup(7.0f), 8);
  EXPECT_EQ(table.Lookup(20.0f), 9);
  EXPECT_EQ(table.Lookup(50.0f), -1);
  EXPECT_EQ(table.Lookup(4.9f), -1);

  // The dropped entry's records stay in the flat lists; the scale applies to every float.
  EXPECT_EQ(block.floats, (std::vector<float>{-15.0f, 0.0f, 5.0f, 10.0f, 50.0f}));
  EXPECT_EQ(block.groups[0]->key, "far");
  EXPECT_EQ(block.sections[0]->value, -4);
  EXPECT_EQ(block.tables[0]->target.lock(), kick);
  EXPECT_FALSE(block.IsEmpty());

  // The number given to Read, here 2, picks the move's list. The list shares the entry's groups
  // instead of copying them and keeps the tag beside them.
  block.AttachToMoves();
  ASSERT_EQ(kick->AiList(2).size(), 1u);
  EXPECT_EQ(kick->AiList(2)[0].First, entry.groups);
  EXPECT_EQ(kick->AiList(2)[0].Second, "mai");
  // Being the target of a table does not give a move an entry.
  EXPECT_TRUE(jab->AiList(2).empty());
}

TEST_F(BinaryDataReaderTest, SectionsWithoutRowsAndRowsWithoutTablesReadNothingMore) {
  BlockBuilder b;
  // The sizes match what the tree below uses, which is why no error may be logged.
  b.Table({"jab"}, false).Table({"k"}, true).Sizes(1, 1, 2, 1, 0, 0, 0);
  b.U16(0).I16(0);                     // entry move jab, scale 0 (means 1)
  b.U16(1).U16(0).U16(2);              // one group "k", two sections
  b.Zero("empty").U16(0);              // no rows: no value
  b.Zero("one").U16(1).I16(3).U16(0);  // one row without tables
  BinaryDataReader block;
  block.Read(b.bytes, 0, "t");
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  ASSERT_EQ(block.sections.size(), 2u);
  EXPECT_TRUE(block.sections[0]->rows.empty());
  // The value is stored only when there are rows. Reading it regardless would take two bytes of
  // the next section's name and shift everything after.
  EXPECT_EQ(block.sections[0]->value, 0);
  EXPECT_EQ(block.sections[1]->value, 3);
  EXPECT_TRUE(block.rows[0]->tables.empty());
}

TEST_F(BinaryDataReaderTest, NameIndexAtTheTableEndGivesNoMove) {
  BlockBuilder b;
  b.Table({"jab"}, false).Table({}, true).Sizes(1, 0, 0, 0, 0, 0, 0);
  b.U16(1).I16(1).U16(0);  // entry move index 1 == name count; the entry has no groups
  BinaryDataReader block;
  block.Read(b.bytes, 0, "t");
  // The only name has index 0, so 1 is one past the end. That counts as an unknown move and drops
  // the entry; it does not throw, unlike a bad string index.
  EXPECT_TRUE(block.entries.empty());
}

TEST_F(BinaryDataReaderTest, CountMismatchAndLeftoverBytesAreLoggedNotUndone) {
  BlockBuilder b;
  b.Table({"jab"}, false).Table({}, true).Sizes(1, 0, 0, 0, 0, 2, 0);
  b.U16(0).I16(1).I16(4).I16(5).U16(0);  // two floats that no table takes
  b.U8(0xAA);                            // one byte too many
  BinaryDataReader block;
  block.Read(b.bytes, 0, "t");
  // One error is for the two floats that no table used, the other for the extra byte. What was
  // decoded is kept.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_EQ(block.floats.size(), 2u);
  EXPECT_EQ(block.entries.size(), 1u);
}

// A block that declares more groups than its tree uses is read, with one error for that list.
TEST_F(BinaryDataReaderTest, MoreDeclaredRecordsThanTheTreeUsesAreLogged) {
  BlockBuilder b;
  b.Table({"jab"}, false).Table({"key"}, true).Sizes(1, 3, 0, 0, 0, 0, 0);
  b.U16(0).I16(1).U16(1).U16(0).U16(0);  // entry jab: one group "key" without sections
  BinaryDataReader block;
  block.Read(b.bytes, 0, "t");
  ASSERT_EQ(block.entries.size(), 1u);
  ASSERT_EQ(block.entries[0].groups->size(), 1u);
  EXPECT_EQ((*block.entries[0].groups)[0]->key, "key");
  // The other six lists match their declared sizes, so just the groups are reported.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "uses 1 groups of 3"));
}

TEST_F(BinaryDataReaderTest, MalformedBlocksThrowBeforeAllocating) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto build = [](auto&& fill) {
    BlockBuilder b;
    fill(b);
    return b.bytes;
  };
  const Case cases[] = {
      {"ends inside the name table", build([](BlockBuilder& b) { b.U16(3).U8(1); })},
      {"negative string count", build([](BlockBuilder& b) { b.U16(0).I16(-1); })},
      {"huge counts", build([](BlockBuilder& b) {
         // Each count is 4294967295, far more than the few bytes left could describe, so it has to
         // be refused before memory is reserved for it.
         b.U16(0).I16(0).Sizes(0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0, 0);
       })},
      {"string index out of range", build([](BlockBuilder& b) {
         // The string table is empty, so even key index 0 is out of range.
         b.Table({"jab"}, false).Table({}, true).Sizes(1, 1, 0, 0, 0, 0, 0);
         b.U16(0).I16(1).U16(1).U16(0).U16(0).U8(0).U8(0);
       })},
      {"slice past its list", build([](BlockBuilder& b) {
         // No groups are declared, yet the entry asks for one.
         b.Table({"jab"}, false).Table({}, true).Sizes(1, 0, 0, 0, 0, 0, 0);
         b.U16(0).I16(1).U16(1).U16(0).U16(0).U16(0);
       })},
  };
  for (const auto& c : cases) {
    BinaryDataReader block;
    EXPECT_THROW(block.Read(c.bytes, 0, "t"), BinaryDataError) << c.what;
  }
}

}  // namespace
}  // namespace riposte
