// Float tables of the binary data file: bodies read as far as they go, lookups by row and
// column name, and a section that stays in step past tables nobody owns or that are damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/float_table.h"
#include "data/internal/scale_records.h"
#include "platform/engine/debug.h"
#include "support/source_files.h"

namespace riposte {
namespace {

void PutI32(std::vector<uint8_t>& out, int32_t v) {
  // Least significant byte first: 258 is written as 2, 1, 0, 0. The cast to unsigned keeps the
  // shift well defined for negative values.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A body: the given length (the true one when -1), columns, values and extra value bytes.
std::vector<uint8_t> Body(const std::vector<std::string>& columns, const std::vector<float>& values,
                          int extraBytes = 0, int32_t length = -1) {
  // Layout: length, column count, names each ended by a zero byte, then the floats row by row. The
  // length does not count its own four bytes.
  std::vector<uint8_t> b;
  PutI32(b, static_cast<int32_t>(columns.size()));
  for (const std::string& c : columns) {
    b.insert(b.end(), c.begin(), c.end());
    b.push_back(0);
  }
  for (float v : values) {
    // The float's bit pattern is copied, not its value converted, so 1.5 is not cut to 1.
    uint32_t raw = 0;
    std::memcpy(&raw, &v, 4);
    PutI32(b, static_cast<int32_t>(raw));
  }
  b.insert(b.end(), static_cast<size_t>(extraBytes), 0x7f);
  std::vector<uint8_t> out;
  // An explicit length may contradict the bytes that follow, which is how the damaged cases are
  // built.
  PutI32(out, length >= 0 ? length : static_cast<int32_t>(b.size()));
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

TEST(FloatTableTest, BodiesAreReadAsFarAsTheyGo) {
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
    size_t rows, columns, errors, taken;
  } cases[] = {
      {"2 x 7 values: the seventh dropped", Body({"a", "b"}, {1, 2, 3, 4, 5, 6, 7}), 3, 2, 1, 4 + 4 + 4 + 28},
      {"10 value bytes: 2 values", Body({"a", "b"}, {1, 2}, 2), 1, 2, 1, 4 + 4 + 4 + 10},
      {"empty", Body({}, {}), 0, 0, 0, 8},
      {"values without columns", Body({}, {1}), 0, 0, 1, 12},
      {"length below the header", Body({"a"}, {}, 0, 3), 0, 0, 1, 7},
      {"names past the length", Body({"hand"}, {1}, 0, 6), 0, 0, 1, 10},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the error counts from adding up.
    engine::LogCapture log;
    FloatTable table;
    // The bytes taken are the length plus its own four, even when the body is damaged: length 3
    // gives 7, and length 6, which ends inside the name "hand", gives 10. A caller relies on this
    // to find the next table. Rows count only when complete: seven values in two columns make
    // three rows and one error.
    EXPECT_EQ(table.Load("owner", c.body), c.taken) << c.what;
    EXPECT_EQ(table.RowCount(), c.rows) << c.what;
    EXPECT_EQ(table.ColumnNames().size(), c.columns) << c.what;
    EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << c.what;
  }
  // A length past the data: nothing read, every byte taken.
  std::vector<uint8_t> cut = Body({"a"}, {1, 2});
  // The length promises 14 bytes after itself, but only 11 remain of them.
  cut.resize(cut.size() - 3);
  FloatTable table;
  engine::LogCapture log;
  EXPECT_EQ(table.Load("owner", cut), cut.size());
  EXPECT_EQ(table.RowCount(), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST(FloatTableTest, LookupsByRowAndTheFirstColumnOfAName) {
  FloatTable table;
  // Six values in three columns make two rows, 1 2 3 and 4 5 6. "hand" names columns 0 and 2, so
  // row 1 gives 4, not 6.
  table.Load("jab", Body({"hand", "foot", "hand"}, {1, 2, 3, 4, 5, 6}));
  engine::LogCapture log;
  EXPECT_EQ(table.GetValue(1, "hand"), 4.0f) << "twin names: the first";
  EXPECT_EQ(table.GetValue(0, "foot"), 2.0f);
  EXPECT_EQ(table.GetX(1, "foot"), 5.0f);
  EXPECT_EQ(table.GetValue(2, "hand"), 0.0f) << "a row past the end";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  // An unknown column also gives 0, but with errors, whereas the row past the end above stayed
  // silent.
  EXPECT_EQ(table.GetValue(0, "hip"), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u) << "the owner's line and the lookup's";
  EXPECT_EQ(table.IndexOf("foot"), 1);
}

TEST(FloatTableTest, TheShippedSectionGoesToItsOwnerAndSkipsTheUnownedTable) {
  const std::string data = testing::ReadSourceFile("assets/data/tables/node_offsets.bin");
  ASSERT_FALSE(data.empty());
  // The span only views the string's bytes, so data must stay alive and unchanged while it is
  // read.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  FloatTable jab;
  std::vector<std::string> asked;
  engine::LogCapture log;
  // The callback is asked once for each table name and returns the table to fill, or null to skip
  // the body. Taking all the bytes shows that the skipped table was stepped over exactly.
  const size_t taken = FloatTable::ReadSection(bytes, [&](const std::string& name) {
    asked.push_back(name);
    return name == "jab" ? &jab : nullptr;
  });
  EXPECT_EQ(taken, bytes.size());
  EXPECT_EQ(asked, (std::vector<std::string>{"jab", "unknown"}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "the table nobody owns";
  ASSERT_EQ(jab.RowCount(), 3u);
  EXPECT_EQ(jab.GetX(2, "hand"), 3.0f);
  EXPECT_EQ(jab.GetX(1, "foot"), -0.5f);

  // A damaged first table keeps the second in reach.
  std::vector<uint8_t> section;
  // A section starts with its table count; each table is then a name ended by a zero byte and a
  // body.
  PutI32(section, 2);
  for (char ch : std::string("jab")) section.push_back(static_cast<uint8_t>(ch));
  section.push_back(0);
  // The reader still moves on by 4 + 2 bytes, which lands on the "k" of "kick".
  const std::vector<uint8_t> bad = {2, 0, 0, 0, 1, 0};  // a body of 2 bytes: no room for its count
  section.insert(section.end(), bad.begin(), bad.end());
  for (char ch : std::string("kick")) section.push_back(static_cast<uint8_t>(ch));
  section.push_back(0);
  const std::vector<uint8_t> good = Body({"x"}, {9});
  section.insert(section.end(), good.begin(), good.end());
  FloatTable first, second;
  EXPECT_EQ(FloatTable::ReadSection(section, [&](const std::string& name) { return name == "jab" ? &first : &second; }),
            section.size());
  EXPECT_EQ(first.RowCount(), 0u);
  EXPECT_EQ(second.GetX(0, "x"), 9.0f);
}

TEST(ScaleRecordsTest, PairsReadTheirAttributesAndScalesStartAtOne) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<p min='0.5'/>"));
  FloatPairRecord pair(2.0f, 3.0f);
  pair.Load(doc.first_child());
  // The min attribute replaces a, while b keeps the 3 given to the constructor.
  EXPECT_EQ(pair.a, 0.5f);
  EXPECT_EQ(pair.b, 3.0f) << "an absent attribute keeps its value";
  const NamedScaleRecord scale("jab");
  EXPECT_EQ(scale.name, "jab");
  EXPECT_EQ(scale.first.a, 1.0f);
  EXPECT_EQ(scale.second.b, 1.0f);
  EXPECT_EQ(scale.number, 0);
}

TEST(ScaleRecordsTest, AnAttributePairParsesEachOfItsAttributesOnLoad) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<p first='1.5' second='wide'/>"));
  AttributePairRecord pair;
  EXPECT_FALSE(pair.loaded);
  EXPECT_TRUE(pair.first.text.empty());
  pair.Load(doc.first_child());
  EXPECT_TRUE(pair.loaded);
  EXPECT_EQ(pair.first.text, "1.5");
  EXPECT_EQ(pair.first.number, 1.5f);
  // The text is kept even when it does not parse, so number has to be tested before it is used.
  EXPECT_EQ(pair.second.text, "wide");
  EXPECT_FALSE(pair.second.number) << "not a number";
  ASSERT_TRUE(doc.load_string("<p/>"));
  // Loading the same record again must clear what the earlier element left: without attributes,
  // neither "1.5" nor its number survives.
  pair.Load(doc.first_child());
  EXPECT_TRUE(pair.first.text.empty());
  EXPECT_FALSE(pair.first.number);
}

}  // namespace
}  // namespace riposte
