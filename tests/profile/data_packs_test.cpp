// The binary data packs: paths, pairs, kind detection, loads into the game constants and
// damaged packs.
#include "profile/data_packs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/switch_flags.h"
#include "core/system/compression.h"
#include "data/game_constants.h"
#include "data/move_lookup.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "tests/data/binary_block_builder.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pack records as the packs hold them.
struct PackWriter {
  Bytes bytes;
  // Writes four bytes, lowest first. The cast to unsigned gives negative values a defined bit
  // pattern: -8 becomes F8 FF FF FF.
  PackWriter& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // Names end with a zero byte and carry no length, so a reader has to search for the end within
  // the pack.
  PackWriter& Text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
    return *this;
  }
  // The byte count comes first, and an empty payload is just a count of 0. A record is its type,
  // one or two names, then this.
  PackWriter& Payload(const Bytes& p) {
    Int(static_cast<std::int32_t>(p.size()));
    bytes.insert(bytes.end(), p.begin(), p.end());
    return *this;
  }
};

// Packs, moves and constants are static, so they are cleared both before and after a test. The
// moves are registered before any load because the number of entries a block keeps depends on
// which moves are known.
class DataPacksTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    DataPacks::ResetStatics();
    MoveLookup::Clear();
    GameConstants::ResetForTests();
    MoveLookup::AddMove(std::make_shared<MoveAiTarget>("jab"));
    MoveLookup::AddMove(std::make_shared<MoveAiTarget>("kick"));
    SwitchFlags::SetUseDataPacks(true);
  }
  void TearDown() override {
    SwitchFlags::SetUseDataPacks(false);
    DataPacks::ResetStatics();
    GameConstants::ResetForTests();
    MoveLookup::Clear();
    DataFilesTest::TearDown();
  }
  // Packs the bytes and writes them below the resources root. The path and the kind are given
  // separately and must agree, since a load picks its decompression by kind.
  void Put(const std::string& path, const Bytes& plain, int kind) {
    const Bytes packed = DataPacks::Compress(plain, kind);
    WriteFile(resources() / path, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
    ForgetResources();
  }
  // The engine keeps what it loaded; a test that changes the built-in files starts it afresh.
  void ForgetResources() {
    engine::Resources::ResetForTests();
    engine::Resources::SetRoot(resources().string());
  }
  // Two records of types 1 and 0 with the names as ryu, ken, although the tests store the pack
  // under ken__ryu: the order inside a record is independent of the file's.
  static Bytes PairPack() {
    PackWriter w;
    w.Int(1).Text("ryu").Text("ken").Payload(testing::SampleBlock());
    w.Int(0).Text("ryu").Text("ken").Payload(testing::SampleBlock());
    return w.bytes;
  }
  // Only the first record registers a block. The type 7 record carries a list with a format of its
  // own, and the last one has a payload of length 0.
  static Bytes SinglePack() {
    PackWriter objects;
    objects.Int(1).Text("someObject").Int(12345);
    PackWriter w;
    w.Int(2).Text("ryu").Payload(testing::SampleBlock());
    w.Int(7).Text("objects").Payload(objects.bytes);
    w.Int(1).Text("empty").Payload({});
    return w.bytes;
  }
  engine::LogCapture log_;
};

TEST_F(DataPacksTest, OrderedPairsAndPaths) {
  struct Case {
    const char* first;
    const char* second;
    bool ordered;
  };
  // A pair is ordered when the first name does not sort after the second. The empty name sorts
  // first and equal names count as ordered, so each pair of names has one file.
  for (const Case& c : std::vector<Case>{
           {"", "ryu", true}, {"ryu", "", false}, {"ryu", "ryu", true}, {"ken", "ryu", true},
           {"ryu", "ken", false}, {"", "", true}}) {
    EXPECT_EQ(DataPacks::IsOrderedPair(c.first, c.second), c.ordered) << c.first << "," << c.second;
  }
  // Names are lowercased in paths. The calls without a kind use the current one, which is 1 after
  // ResetStatics, hence the zlib folder for the pair.
  EXPECT_EQ(DataPacks::GetSinglePath("Ryu", 0), "data/packs/ryu.pack.bytes");
  EXPECT_EQ(DataPacks::GetPairPath("Ken", "RYU"), "data/packs_zlib/ken__ryu.zpack.bytes");
  EXPECT_EQ(DataPacks::GetSinglePath("ryu", 2), "data/packs_lzma/ryu.bytes");
  // Kinds run from 0 to 2; a number outside that range throws instead of giving a path.
  EXPECT_THROW(DataPacks::GetFolder(3), DataPackError);
  EXPECT_THROW(DataPacks::GetExtension(-1), DataPackError);
  EXPECT_THROW(DataPacks::Compress({}, 5), DataPackError);
}

TEST_F(DataPacksTest, EveryKindLoadsTheSameRecords) {
  for (int kind : {0, 1, 2}) {
    GameConstants::ResetForTests();
    // Has to come before the path calls below, which take the current kind when none is given.
    DataPacks::ProbeKind(kind);
    Put(DataPacks::GetPairPath("ken", "ryu"), PairPack(), kind);
    Put(DataPacks::GetSinglePath("ryu"), SinglePack(), kind);
    DataPacks::LoadPair("ken", "ryu");
    DataPacks::LoadSingle("ryu");
    EXPECT_TRUE(GameConstants::HasBinaryEntry("ryu", "ken", 1)) << kind;
    EXPECT_TRUE(GameConstants::HasBinaryEntry("ryu", "ken", 0)) << kind;
    ASSERT_TRUE(GameConstants::HasBinaryEntry("ryu", "ryu", 2)) << kind;
    EXPECT_EQ(GameConstants::GetKindList(2).size(), 1u) << "the object list and the empty record add nothing";
    EXPECT_EQ(GameConstants::GetKindList(2)[0].block->tag, "ryu");
    EXPECT_EQ(GameConstants::GetKindList(2)[0].block->entries.size(), 1u) << "the sample's known move";
  }
}

TEST_F(DataPacksTest, ASecondPairLoadStopsAtTheHeldRecord) {
  Put(DataPacks::GetPairPath("ryu", "ryu"), [] {
    PackWriter w;
    w.Int(1).Text("ryu").Text("ryu").Payload(testing::SampleBlock());
    return w.bytes;
  }(), 1);
  // The second call meets a type 1 record already held for this pair, logs it and ends without
  // adding a duplicate.
  DataPacks::LoadPair("ryu", "ryu");
  DataPacks::LoadPair("ryu", "ryu");
  EXPECT_EQ(GameConstants::GetKindList(1).size(), 1u);
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "already loaded"));
  DataPacks::LoadPair("ryu", "ken");  // not ordered: not even looked for
  DataPacks::LoadPair("ken", "ryu");  // ordered, missing
  // One error for two calls: the unordered pair returns silently, and only the missing ordered one
  // is reported.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "ken__ryu"));
}

TEST_F(DataPacksTest, DamagedPacksRegisterNothing) {
  // The first case below cuts three bytes off the end, so the first record is still whole. That
  // nothing is registered even then shows a pack is read to its end before any record takes
  // effect.
  const Bytes good = PairPack();
  struct Case {
    const char* label;
    Bytes plain;
  };
  PackWriter huge;
  // The length is the largest 32-bit signed value, so adding it to an offset in that type would
  // overflow; the pack holds no payload at all.
  huge.Int(1).Text("ken").Text("ryu").Int(0x7fffffff);
  PackWriter negative;
  negative.Int(1).Text("ken").Text("ryu").Int(-8);
  PackWriter unknown_type;
  unknown_type.Int(5).Text("ken").Text("ryu").Payload(testing::SampleBlock());
  PackWriter unterminated;
  unterminated.Int(1).Text("ken");
  // Added as raw bytes, because Text would write the closing zero this case has to lack.
  unterminated.bytes.insert(unterminated.bytes.end(), {'r', 'y', 'u'});
  const std::vector<Case> cases = {
      {"ends inside the second record", Bytes(good.begin(), good.end() - 3)},
      {"ends inside a type", Bytes(good.begin(), good.begin() + 2)},
      {"length beyond the pack", huge.bytes},
      {"negative length", negative.bytes},
      {"unknown record type", unknown_type.bytes},
      {"name without its end", unterminated.bytes},
  };
  for (const Case& c : cases) {
    GameConstants::ResetForTests();
    Put(DataPacks::GetPairPath("ken", "ryu"), c.plain, 1);
    EXPECT_THROW(DataPacks::LoadPair("ken", "ryu"), DataPackError) << c.label;
    // Through the file store the damage is logged, and still nothing is registered.
    DataPacks store;
    store.LoadPairFile("ken", "ryu");
    for (int kind : {0, 1, 2}) EXPECT_TRUE(GameConstants::GetKindList(kind).empty()) << c.label;
  }
  // A stream that inflates past the cap is refused, not grown.
  Compression::SetMaxOutput(1024);
  // 4096 zeros are four times the 1024-byte cap. Kind 1 reports the overrun as a CompressionError,
  // kind 2 as a DataPackError.
  Put(DataPacks::GetPairPath("ken", "ryu"), Bytes(4096, 0), 1);
  EXPECT_THROW(DataPacks::LoadPair("ken", "ryu"), CompressionError);
  Put(DataPacks::GetPairPath("ken", "ryu", 2), Bytes(4096, 0), 2);
  EXPECT_THROW(DataPacks::Decompress(DataPacks::Compress(Bytes(4096, 0), 2), 2), DataPackError);
  // The cap is process-wide and would refuse larger packs in later tests if left at 1024.
  Compression::SetMaxOutput(Compression::kDefaultMaxOutput);
}

TEST_F(DataPacksTest, DetectionFindsTheBuiltInKindOrSwitchesThePacksOff) {
  // The pack is of kind 2 while the current kind after the reset is 1, so detection has to change
  // it.
  Put(DataPacks::GetSinglePath("enemy", 2), SinglePack(), 2);
  DataPacks::DetectKind();
  EXPECT_EQ(DataPacks::Kind(), 2);
  EXPECT_TRUE(DataPacks::Found());
  EXPECT_TRUE(SwitchFlags::UseDataPacks());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "found packs of kind 2"));

  // Detection runs once, so its state is reset before the second try, and the engine must forget
  // the files it loaded before their removal can be seen.
  DataPacks::ResetStatics();
  std::filesystem::remove_all(resources() / "data");
  ForgetResources();
  DataPacks::DetectKind();
  EXPECT_FALSE(SwitchFlags::UseDataPacks());
  EXPECT_FALSE(DataPacks::Found());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "switched off"));
  // No packs exist now, so a second search would switch the flag off again. It stays on because
  // the call returns without searching.
  SwitchFlags::SetUseDataPacks(true);
  DataPacks::DetectKind();
  EXPECT_TRUE(SwitchFlags::UseDataPacks()) << "once per process";
}

// The fixture's sample block and name list baked in each kind read back as the same entries.
TEST_F(DataPacksTest, PacksBakedFromTheSourcesLoadInEveryKind) {
  std::filesystem::copy(riposte::testing::SourceRoot() / "tests/profile/fixtures/packs", resources(),
                        std::filesystem::copy_options::recursive);
  ForgetResources();
  for (int kind : {0, 1, 2}) {
    GameConstants::ResetForTests();
    DataPacks::ProbeKind(kind);
    // Single packs of both names; pairs (enemy, player) with both orders' blocks, (player, player).
    EXPECT_EQ(DataPacks::BakeAll(), 4) << kind;
    ForgetResources();
    // Drops the kind probed for baking, so DetectKind has to find it from the baked files alone.
    DataPacks::ResetStatics();
    DataPacks::DetectKind();
    EXPECT_EQ(DataPacks::Kind(), kind);
    for (const char* name : {"enemy", "player"}) DataPacks::LoadSingle(name);
    DataPacks::LoadPair("enemy", "player");
    DataPacks::LoadPair("player", "player");
    EXPECT_TRUE(GameConstants::HasBinaryEntry("enemy", "enemy", 2)) << kind;
    EXPECT_TRUE(GameConstants::HasBinaryEntry("player", "player", 2)) << kind;
    EXPECT_TRUE(GameConstants::HasBinaryEntry("enemy", "player", 1)) << kind;
    EXPECT_TRUE(GameConstants::HasBinaryEntry("enemy", "player", 0)) << kind;
    // The other order's block rides in the same pack, after a record of the type the pair
    // holds by then: the load stops there.
    EXPECT_FALSE(GameConstants::HasBinaryEntry("player", "enemy", 1)) << kind;
    EXPECT_TRUE(GameConstants::HasBinaryEntry("player", "player", 1)) << kind;
    // One type 1 entry from each of the two pair packs: enemy with player, and player with player.
    EXPECT_EQ(GameConstants::GetKindList(1).size(), 2u) << kind;
    // Removes this round's packs, or the next detection could settle on the previous kind.
    std::filesystem::remove_all(resources() / "data" / DataPacks::GetFolder(kind));
    ForgetResources();
  }
}

// Kind 0 stores bytes as they are, so the four letters appear directly in the log: four bytes make
// eight base64 characters, the last two being padding.
TEST_F(DataPacksTest, ADumpLogsThePackInBase64) {
  DataPacks::ProbeKind(0);
  Put(DataPacks::GetSinglePath("common"), Bytes{'p', 'a', 'c', 'k'}, 0);
  DataPacks::DumpPack("common", std::nullopt);
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "cGFjaw=="));
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "end of dump"));
}

TEST_F(DataPacksTest, TimedLoadsRegisterNothingAndStopAtAMissingPack) {
  DataPacks::ProbeKind(1);
  Put(DataPacks::GetPairPath("ken", "ryu"), PairPack(), 1);
  Put(DataPacks::GetSinglePath("ryu"), SinglePack(), 1);
  for (int stage : {0, 1, 2}) {
    // The result is the number of runs completed, so a full count means that no run failed at this
    // stage.
    EXPECT_EQ(DataPacks::Benchmark(3, "ken", std::string("ryu"), stage), 3) << stage;
    EXPECT_EQ(DataPacks::Benchmark(2, "ryu", std::nullopt, stage), 2) << stage;
  }
  EXPECT_FALSE(GameConstants::HasBinaryEntry("ryu", "ken", 1)) << "timed, not loaded";
  EXPECT_FALSE(GameConstants::HasBinaryEntry("ryu", "ryu", 2));
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "3 loads of"));
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);

  EXPECT_EQ(DataPacks::Benchmark(5, "nobody", std::nullopt, 2), 0);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no pack at"));
  // A damaged pack ends the runs with its error, at the stage that reads the records.
  Put(DataPacks::GetSinglePath("ryu"), Bytes{2, 0, 0, 0, 'r'}, 1);
  // The five bytes are type 2 and a name without its closing zero. Stage 1 ends before the records
  // are read, so all four runs complete; stage 2 reads them and fails in the first.
  EXPECT_EQ(DataPacks::Benchmark(4, "ryu", std::nullopt, 1), 4);
  EXPECT_EQ(DataPacks::Benchmark(4, "ryu", std::nullopt, 2), 0);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "damaged"));
}

TEST_F(DataPacksTest, TheStoredAndLzmaPacksOfAPairAreComparedWhole) {
  struct Case {
    const char* what;
    Bytes lzma;  // decompressed
    bool same;
  };
  Bytes shorter = PairPack();
  // What remains is an exact prefix of the other pack, so only a comparison that includes the
  // length notices the difference.
  shorter.resize(shorter.size() - 3);
  Bytes changed = PairPack();
  // Byte 5 follows the four type bytes and the r, so the y of ryu becomes x. The length stays the
  // same.
  changed[5] ^= 1;
  const std::vector<Case> cases = {
      {"the same", PairPack(), true},
      {"a byte changed", changed, false},
      {"cut short", shorter, false},
  };
  for (const Case& c : cases) {
    // Cleared per row, because the counts below are for one comparison only.
    log_.Clear();
    Put(DataPacks::GetPairPath("ken", "ryu", 0), PairPack(), 0);
    Put(DataPacks::GetPairPath("ken", "ryu", 2), c.lzma, 2);
    EXPECT_EQ(DataPacks::CompareKinds("ken", "ryu"), c.same) << c.what;
    EXPECT_EQ(log_.Count(engine::LogType::Error), c.same ? 0u : 1u) << c.what;
    EXPECT_EQ(log_.Contains(engine::LogType::Log, "decompressed"), !c.same) << c.what << ": both logged";
  }
  EXPECT_FALSE(DataPacks::CompareKinds("ken", "zangief"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no pack at"));
}

}  // namespace
}  // namespace riposte
