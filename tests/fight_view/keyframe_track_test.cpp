// Keyframe tracks: the pieces between keys, the loop, and steps a frame may hand them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fight_view/keyframe_track.h"

namespace riposte {
namespace {

TEST(KeyframeTrackTest, StraightAndCurvedPiecesJoinTheirKeys) {
  struct Case {
    const char* what;
    float keys[2][3];
    float steps[3];
    float values[3];
  } cases[] = {
      // t 0.5 of the first key, then t 0.5 of the second (back towards the first's 0).
      {"straight", {{1, 0, 0}, {1, 10, 0}}, {0.5f, 1.0f, 1.0f}, {5.0f, 5.0f, 5.0f}},
      // shift (4 - 0 - 4) / 4 = 0 and offset 0: the value is t squared, 4 at t 2.
      {"t squared", {{2, 0, 1}, {1, 4, 0}}, {1.0f, 1.0f, 0.5f}, {1.0f, 4.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    KeyframeTrack track;
    EXPECT_FLOAT_EQ(track.Evaluate(), 0.0f) << "no keys";
    for (const auto& k : c.keys) ASSERT_TRUE(track.AddKey(k[0], k[1], k[2]));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(track.Advance(c.steps[i]));
      EXPECT_NEAR(track.Evaluate(), c.values[i], 1e-5f) << c.what << " step " << i;
    }
  }
}

TEST(KeyframeTrackTest, StepsWrapByWholeLoopsAndBadStepsAreRefused) {
  KeyframeTrack track;
  EXPECT_FALSE(track.AddKey(-1.0f, 3.0f, 0.0f));
  EXPECT_FALSE(track.HasKeys());
  track.AddKey(1.0f, 0.0f, 0.0f);
  track.AddKey(3.0f, 10.0f, 0.0f);
  // 10 loops of 4 s and 1.5 s: 0.5 s into the second key.
  ASSERT_TRUE(track.Advance(41.5f));
  EXPECT_EQ(track.CurrentIndex(), 1u);
  EXPECT_NEAR(track.Time(), 0.5f, 1e-4f);
  const float held = track.Evaluate();
  for (float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(track.Advance(bad)) << bad;
    EXPECT_FLOAT_EQ(track.Evaluate(), held) << bad;
  }
  // A step of very many loops ends, inside the loop.
  ASSERT_TRUE(track.Advance(3.0e30f));
  EXPECT_LE(track.Time(), track.Keys()[track.CurrentIndex()].duration);
  EXPECT_TRUE(std::isfinite(track.Evaluate()));

  KeyframeTrack flat;  // keys of no length: one pass, then it stops
  flat.AddKey(0.0f, 3.0f, 0.0f);
  flat.AddKey(0.0f, 4.0f, 0.0f);
  EXPECT_TRUE(flat.Advance(1.0f));
}

TEST(KeyframeTrackTest, AKeyOfNoLengthStopsTheCoefficientPass) {
  KeyframeTrack track;
  track.AddKey(1.0f, 0.0f, 0.0f);
  track.AddKey(1.0f, 10.0f, 0.0f);
  const TrackKey before = track.Keys()[1];
  track.AddKey(0.0f, 5.0f, 0.0f);
  track.AddKey(1.0f, 7.0f, 0.0f);
  EXPECT_FLOAT_EQ(track.Keys()[0].shift, 10.0f);
  EXPECT_FLOAT_EQ(track.Keys()[1].shift, -5.0f) << "towards the new key 5";
  EXPECT_FLOAT_EQ(track.Keys()[2].shift, 0.0f);
  EXPECT_FLOAT_EQ(track.Keys()[2].offset, 0.0f);
  EXPECT_FLOAT_EQ(track.Keys()[3].shift, 0.0f) << "after the zero-length key: as it was added";
  EXPECT_NE(before.shift, track.Keys()[1].shift);
}

}  // namespace
}  // namespace riposte
