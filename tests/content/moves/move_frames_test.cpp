/*
 * Checks MoveFrames, a list of frames drawn from a pool, and FramesReader, which turns file bytes
 * into the StoredFrames that MoveFrames copies from. The range tests use Numbered, so a frame's x
 * tells which stored frame it came from, and FirstXs reads the result back in order. Count and
 * pool size are separate: Reset empties the count but keeps the frames for reuse. Begin puts two
 * lead frames in front, which Offset and MirrorX skip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/config_error.h"
#include "content/moves/move_frames.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Frame i holds one point whose x is i.
StoredFrames Numbered(int n, int points = 1) {
  StoredFrames frames(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Every point of frame i gets the same x, so a larger point count changes only how much room a
    // frame needs.
    frames[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(points),
                                               engine::Vector3{static_cast<float>(i), 0.0f, 0.0f});
  }
  return frames;
}

std::vector<float> FirstXs(const MoveFrames& frames) {
  std::vector<float> xs;
  // Reads points[0] unchecked, so each counted frame must hold at least one point.
  for (int i = 0; i < frames.GetCount(); ++i) xs.push_back(frames.GetFrame(i)->points[0].x);
  return xs;
}

TEST(MoveFramesTest, AppendRangeWithLeadRepeatsTheThirdFrame) {
  MoveFrames frames;
  // The range is inclusive, so 5..9 gives five frames. The lead is two copies of frame 5 + 2 = 7
  // placed before them.
  ASSERT_TRUE(frames.AppendRange(5, 9, true, Numbered(20)));
  EXPECT_EQ(FirstXs(frames), (std::vector<float>{7, 7, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(frames.HasLead());  // lead frames of Begin only
}

TEST(MoveFramesTest, LeadFrameIsCutToTheLastStoredFrame) {
  MoveFrames frames;
  // 2 + 2 = 4 lies past the last stored index, 3, so the lead repeats frame 3 instead.
  ASSERT_TRUE(frames.AppendRange(2, 3, true, Numbered(4)));
  EXPECT_EQ(FirstXs(frames), (std::vector<float>{3, 3, 2, 3}));
}

TEST(MoveFramesTest, BadRangesAppendNothing) {
  struct Case {
    int first;
    int last;
    int stored;
  };
  // The second case shows that last is an index: 8 is one too far when 8 frames are stored. In the
  // final case even 0..0 fails, as nothing is stored.
  const Case cases[] = {{5, 9, 8}, {5, 8, 8}, {6, 5, 20}, {-1, 3, 20}, {0, -1, 20}, {0, 0, 0}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    MoveFrames frames;
    // One good frame goes in first, so a count of 1 afterwards proves that the refused append
    // neither added nor removed a frame.
    frames.AppendRange(0, 0, false, Numbered(1));
    EXPECT_FALSE(frames.AppendRange(c.first, c.last, true, Numbered(c.stored)))
        << c.first << ".." << c.last << " of " << c.stored;
    EXPECT_EQ(frames.GetCount(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  }
}

TEST(MoveFramesTest, GetFrameStopsAtTheCountNotThePool) {
  MoveFrames frames;
  frames.AppendRange(0, 4, false, Numbered(5));
  frames.Reset();
  frames.AppendRange(0, 1, false, Numbered(5));
  // All five frames stay pooled while two are in use, so index 2 must give null although a frame
  // exists there.
  EXPECT_EQ(frames.GetPoolSize(), 5);
  EXPECT_NE(frames.GetFrame(1), nullptr);
  EXPECT_EQ(frames.GetFrame(2), nullptr);
  EXPECT_EQ(frames.GetFrame(-1), nullptr);
}

TEST(MoveFramesTest, BeginReusesPooledPointsAndGrowsShortFrames) {
  MoveFrames frames;
  frames.Begin(12);
  ASSERT_EQ(frames.GetCount(), 2);
  EXPECT_EQ(frames.GetFrame(0)->pointCount, 12);
  // Marks the last of 12 points. The shorter Begin(10) has to lower pointCount without shrinking
  // or clearing the vector.
  frames.GetFrame(0)->points[11].x = 42.0f;
  frames.Reset();
  frames.Begin(10);
  EXPECT_EQ(frames.GetFrame(0)->pointCount, 10);
  EXPECT_EQ(frames.GetFrame(0)->points.size(), 12u);
  EXPECT_FLOAT_EQ(frames.GetFrame(0)->points[11].x, 42.0f);  // past the count, untouched

  frames.Reset();
  frames.Begin(12);
  frames.AppendRange(0, 0, false, Numbered(1, 12));
  frames.Reset();
  // Frame 0 was sized for 12 points by Begin, so copying 15 into it must grow it.
  frames.AppendRange(0, 0, false, Numbered(1, 15));
  EXPECT_EQ(frames.GetFrame(0)->pointCount, 15);
}

TEST(MoveFramesTest, OffsetAndMirrorLeaveLeadFramesAlone) {
  MoveFrames frames;
  frames.Begin(1);
  frames.GetFrame(0)->points[0].Set(1.0f, 0.0f, 0.0f);
  frames.GetFrame(1)->points[0].Set(1.0f, 0.0f, 0.0f);
  frames.AppendRange(1, 3, false, Numbered(4));
  // The stored x values 1, 2, 3 become 11, 12, 13, and the mirror then negates them. Mirroring
  // leaves y at 1.
  frames.Offset(10.0f, 1.0f, 0.0f);
  EXPECT_EQ(FirstXs(frames), (std::vector<float>{1, 1, 11, 12, 13}));
  frames.MirrorX();
  EXPECT_EQ(FirstXs(frames), (std::vector<float>{1, 1, -11, -12, -13}));
  EXPECT_FLOAT_EQ(frames.GetFrame(4)->points[0].y, 1.0f);

  // No Begin follows this Reset, so there is no lead to skip and the offset applies from frame 0.
  frames.Reset();
  frames.AppendRange(0, 1, false, Numbered(4));
  frames.Offset(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(FirstXs(frames), (std::vector<float>{5, 6}));
}

// Frames file bytes.
struct Bytes {
  std::vector<std::uint8_t> data;
  Bytes& I(std::int32_t v) {
    // Lowest byte first: 1000 is written as e8 03 00 00.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& F(float f) {
    std::int32_t v;
    // Copies the float's bits as they are, so I() writes them in the same byte order as an
    // integer.
    std::memcpy(&v, &f, 4);
    return I(v);
  }
  Bytes& Byte(std::uint8_t b) {
    data.push_back(b);
    return *this;
  }
};

TEST(FramesReaderTest, ReadsFramesWithYNegated) {
  Bytes b;
  // The layout is a frame count, then for each frame one byte, a point count and three floats per
  // point.
  b.I(2).Byte(7).I(1).F(1.0f).F(2.0f).F(3.0f).Byte(0).I(0);
  const StoredFrames frames = FramesReader::Parse(b.data);
  ASSERT_EQ(frames.size(), 2u);
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_FLOAT_EQ(frames[0][0].x, 1.0f);
  EXPECT_FLOAT_EQ(frames[0][0].y, -2.0f);
  EXPECT_FLOAT_EQ(frames[0][0].z, 3.0f);
  EXPECT_TRUE(frames[1].empty());
  EXPECT_TRUE(FramesReader::Parse(Bytes().I(0).data).empty());
}

TEST(FramesReaderTest, CountsThatDoNotFitTheBytesThrowBeforeAllocating) {
  // The last case ends inside the frame count itself.
  const std::vector<std::vector<std::uint8_t>> cases = {
      Bytes().I(-1).data,
      Bytes().I(0x7fffffff).data,               // a huge frame count
      Bytes().I(1).Byte(0).I(0x7fffffff).data,  // a huge point count
      Bytes().I(1).Byte(0).I(-3).data,
      Bytes().I(2).Byte(0).I(0).Byte(0).data,          // the second count cut short
      Bytes().I(1).Byte(0).I(1).F(1.0f).F(2.0f).data,  // a point cut short
      {0x01, 0x00},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_THROW(FramesReader::Parse(cases[i]), std::out_of_range) << "case " << i;
  }
}

// With the built-in resources on, frames files are resources below the resource root, found by
// their name without extension.
class FramesFileTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(tempDir().string());
  }
  std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(tempDir() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return name;
  }
};

TEST_F(FramesFileTest, MissingOrEmptyFilesGiveNoFramesAndAnError) {
  // Both cases give null and a logged error, unlike damaged content, which throws.
  for (const std::string& path : {std::string("none.frames"), Write("empty", {})}) {
    engine::LogCapture log;
    EXPECT_EQ(FramesReader::LoadFile(path), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, path));
  }
}

TEST_F(FramesFileTest, DamagedFilesFailTheLoadNamingThePath) {
  // The file is stored as "bad" but asked for as "bad.frames", and the error has to carry the path
  // as asked for. Its four bytes claim 1000 frames and hold none.
  const std::string path = Write("bad", Bytes().I(1000).data) + ".frames";
  try {
    FramesReader::LoadFile(path);
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  const auto frames = FramesReader::LoadFile(Write("good", Bytes().I(1).Byte(0).I(0).data));
  ASSERT_NE(frames, nullptr);
  EXPECT_EQ(frames->size(), 1u);
}

}  // namespace
}  // namespace riposte
