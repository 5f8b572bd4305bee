/*
 * Checks the life of sprite effects from Spawn, through Tick, to their removal, using a fake owner
 * and fake sheets. Spawn reads a sprite event, asks the owner for facing and anchor, and enters an
 * object under the player's root. Tick then moves the effects that follow their owner, advances
 * the animations and drops those that have ended. The owner is told of each arrival and departure,
 * and the tests count both to see that they balance. Entries keep pointers to owner and event, so
 * both have to outlive the effect.
 */
#include "fight_view/sprite_effect_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "content/fight/move_events.h"
#include "device/build_config.h"
#include "platform/engine/assets.h"
#include "support/engine_fixture.h"
#include "ui/images/frame_animator.h"
#include "ui/images/sprite_cache.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Answers the player from public fields, so a test can move or turn the fighter between two ticks.
// The counters show how often the player reported an effect as added or removed.
class Owner : public SpriteEffectOwner {
 public:
  float Facing() const override { return facing; }
  void SetViewFacing(float f) override { viewFacing = f; }
  engine::Vector3 AnchorPoint(const SpriteEvent&) const override { return anchor; }
  engine::Vector2 PairDirection(const SpriteEvent&) const override { return pair; }
  void OnEffectAdded(const engine::Ref<engine::GameObject>&) override { ++added; }
  void OnEffectRemoved(const engine::Ref<engine::GameObject>&) override { ++removed; }
  float facing = 1.0f;
  float viewFacing = 0.0f;
  engine::Vector3 anchor{1.0f, 2.0f, 0.0f};
  engine::Vector2 pair{0.0f, 0.0f};
  int added = 0;
  int removed = 0;
};

// A sprite event read from its element; the document is kept with it.
struct Record {
  explicit Record(const std::string& text) {
    // An EXPECT, because a constructor cannot use the fatal ASSERT form.
    EXPECT_TRUE(doc.load_string(text.c_str()));
    event = std::make_unique<SpriteEvent>(doc.document_element());
  }
  // Declared before the event so that it is destroyed after it; members go in reverse order.
  pugi::xml_document doc;
  std::unique_ptr<SpriteEvent> event;
};

// Builds the XML of one sprite event. `frames` ends up as the number of ticks each animation frame
// stays, not as a count of frames: 6 stands for 0.1 seconds, and each fake sheet has three frames.
// `follow` is the flag on the anchor, `mirror` the one on the sprite.
std::string Sprite(const char* name, const char* sheet, int frames, bool follow = false, bool mirror = false,
                   const char* scale = "2") {
  return std::string("<sprite name='") + name + "' sprite='" + sheet + "' sx='" + scale + "' flag='" +
         (mirror ? "1" : "0") + "'><anchor kind='fixed' flag='" + (follow ? "1" : "0") + "' number='" +
         std::to_string(frames) + "'/></sprite>";
}

// Supplies sheets of three small frames and remembers each path asked for, so tests can see what
// reached the loader and what did not.
class SpriteEffectPlayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture = engine::Object::New<engine::Texture2D>("sheet", 64, 64);
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.spriteSheets =
          [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
        requested.push_back(path);
        // A path containing "missing" stands for a sheet that cannot be loaded.
        if (path.find("missing") != std::string::npos) return std::nullopt;
        ui::SpriteCache::Sprites frames;
        for (int i = 0; i < 3; ++i) {
          frames.push_back(engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}));
        }
        return frames;
      };
      hosts.sprites = nullptr;
    });
  }
  void TearDown() override {
    // The content scale is global, so a test that changes it would otherwise alter the effect
    // sizes in the tests after it.
    BuildConfig::SetContentScale(1.0f);
    EngineTest::TearDown();
  }
  // Ticks until the player is empty; the number of ticks.
  static int TicksToEnd(SpriteEffectPlayer& player) {
    int ticks = 0;
    // The limit keeps an effect that fails to end from hanging the run; a result of 1000 then
    // means it was still there.
    while (player.Count() > 0 && ticks < 1000) {
      player.Tick();
      ++ticks;
    }
    return ticks;
  }
  engine::Ref<engine::Texture2D> texture;
  std::vector<std::string> requested;
};

TEST_F(SpriteEffectPlayerTest, SpawnPlacesAndScalesTheEffectUnderTheRoot) {
  // Set before Spawn, which works the content scale into the size of the object.
  BuildConfig::SetContentScale(0.5f);
  SpriteEffectPlayer player;
  ASSERT_TRUE(player.Root());
  EXPECT_EQ(player.Root()->name(), SpriteEffectPlayer::kRootName);
  Owner owner;
  owner.facing = -1.0f;
  Record mirrored(Sprite("burst", "spark", 6, false, true));
  player.Spawn(owner, *mirrored.event);
  ASSERT_EQ(player.Count(), 1u);
  const auto& entry = player.Entries()[0];
  EXPECT_EQ(entry.object->name(), "burst");
  EXPECT_EQ(entry.object->transform()->parent(), player.Root()->transform());
  EXPECT_EQ(entry.object->transform()->localPosition(), engine::Vector3(1.0f, 2.0f, 0.0f));
  // (s * f * k, -(s * k), 1)
  EXPECT_EQ(entry.object->transform()->localScale(), engine::Vector3(-1.0f, -1.0f, 1.0f));
  EXPECT_EQ(owner.viewFacing, -1.0f);
  EXPECT_EQ(owner.added, 1);
  // Position 0 means that the path begins with the effects folder.
  EXPECT_EQ(requested.back().find("effects/spark"), 0u);
  EXPECT_EQ(entry.animator->GetDirection(), -1);
  // 6 ticks at 60 ticks a second.
  EXPECT_FLOAT_EQ(entry.animator->GetFrameDuration(), 0.1f);
}

TEST_F(SpriteEffectPlayerTest, ADivisorOfTwoLastsTwiceTheTicks) {
  Owner owner;
  Record record(Sprite("burst", "spark", 6));
  SpriteEffectPlayer normal;
  normal.Spawn(owner, *record.event);
  const int plain = TicksToEnd(normal);
  SpriteEffectPlayer slow;
  // With a divisor of 2 each tick advances the animation half as far, so 3 frames of 6 ticks last
  // about 36 ticks and not 18.
  slow.divisor = [] { return 2; };
  slow.Spawn(owner, *record.event);
  const int slowed = TicksToEnd(slow);
  // 3 frames of 6 ticks, then the tick that finds it stopped.
  EXPECT_GE(plain, 18);
  EXPECT_LE(plain, 20);
  // The extra ticks at the end do not double with the rest, so a difference of up to 2 is allowed.
  EXPECT_LE(std::abs(slowed - 2 * plain), 2) << plain << " " << slowed;
  // Both players report to the same owner, one removal each.
  EXPECT_EQ(owner.removed, 2);
}

TEST_F(SpriteEffectPlayerTest, FollowingEffectsTrackTheAnchorUntilMarkedFinished) {
  Owner owner;
  Record follows(Sprite("trail", "spark", 60, true));
  Record stays(Sprite("flash", "spark", 60, false));
  SpriteEffectPlayer player;
  player.Spawn(owner, *follows.event);
  player.Spawn(owner, *stays.event);
  // Moved after both effects were spawned, so only the one that follows may leave (1, 2, 0).
  owner.anchor = engine::Vector3(5.0f, 6.0f, 0.0f);
  player.Tick();
  EXPECT_EQ(player.Entries()[0].object->transform()->localPosition(), owner.anchor);
  EXPECT_EQ(player.Entries()[1].object->transform()->localPosition(), engine::Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_TRUE(player.MarkFinished("trail", &owner));
  owner.anchor = engine::Vector3(9.0f, 9.0f, 0.0f);
  player.Tick();
  // A finished effect stays at the last anchor it took, (5, 6, 0), and ignores the move to (9, 9,
  // 0).
  EXPECT_EQ(player.Entries()[0].object->transform()->localPosition(), engine::Vector3(5.0f, 6.0f, 0.0f));
  EXPECT_EQ(player.Count(), 2u);  // a finished effect plays on
}

TEST_F(SpriteEffectPlayerTest, AFollowingEffectMirrorsWithItsFighterAndTurnsAlongItsAnchorPair) {
  const struct {
    float facing;
    engine::Vector2 pair;  // (0, 0): a pair that is not loaded
    float scaleX, angle;
  } cases[] = {
      {1.0f, {0.0f, 1.0f}, 2.0f, -90.0f},
      {-1.0f, {0.0f, 1.0f}, -2.0f, 90.0f},
      {-1.0f, {0.0f, 0.0f}, -2.0f, 30.0f},  // the rotation stays as it was
  };
  Record follows(Sprite("trail", "spark", 60, true));
  for (const auto& c : cases) {
    Owner owner;
    // A fresh player and owner for each case, so the effect is spawned with facing 1 and the turn
    // happens while it plays.
    SpriteEffectPlayer player;
    player.Spawn(owner, *follows.event);
    const auto t = player.Entries()[0].object->transform();
    // A starting angle of 30 that no pair direction here would give, so the third case can show
    // that the rotation was left alone.
    t->set_localEulerAngles({0.0f, 0.0f, 30.0f});
    owner.facing = c.facing;
    owner.pair = c.pair;
    owner.anchor = engine::Vector3(4.0f, 3.0f, 0.0f);
    player.Tick();
    // Facing changes the sign of x at each tick: 2 * -1 = -2. The same pair (0, 1) gives -90
    // degrees facing right and 90 when mirrored.
    EXPECT_EQ(t->localScale().x, c.scaleX) << c.facing;
    EXPECT_EQ(t->localScale().y, -2.0f);  // kept
    EXPECT_EQ(t->localPosition(), owner.anchor);
    const float z = t->localEulerAngles().z;
    // Euler angles can come back as 270 where -90 is meant, so values above 180 are brought down
    // by a full turn first.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, c.angle, 1e-3f) << c.facing << " " << c.pair.y;
  }
}

TEST_F(SpriteEffectPlayerTest, RemoveMatchesOwnerAndNameAndClearEmptiesFromTheFront) {
  Owner a, b;
  Record one(Sprite("one", "spark", 60));
  Record two(Sprite("two", "spark", 60));
  SpriteEffectPlayer player;
  player.Spawn(a, *one.event);
  player.Spawn(b, *one.event);
  player.Spawn(a, *two.event);
  // An effect named "two" exists, but it belongs to `a`. Both owner and name have to match, and a
  // failed call removes nothing.
  EXPECT_FALSE(player.Remove("two", &b));
  EXPECT_FALSE(player.MarkFinished("three", &a));
  // Entry 1 is `b`'s effect. The reference is kept to follow the object after its entry has gone.
  auto gone = player.Entries()[1].object;
  EXPECT_TRUE(player.Remove(*one.event, &b));
  EXPECT_FALSE(gone->activeSelf());
  EXPECT_EQ(b.removed, 1);
  EXPECT_TRUE(player.Remove("", &a));  // the empty name: any of the owner's, the first
  ASSERT_EQ(player.Count(), 1u);
  // `a`'s first effect was "one", so the entry left over is the one made from `two`.
  EXPECT_EQ(player.Entries()[0].record, two.event.get());
  player.Spawn(b, *two.event);
  player.StopAll();
  EXPECT_EQ(player.Count(), 0u);
  // Each owner lost one effect through Remove and one through StopAll, which reports to the owners
  // as well.
  EXPECT_EQ(a.removed, 2);
  EXPECT_EQ(b.removed, 2);
  // Removal switches the object off at once, but it is destroyed when the frame runs; the
  // reference becomes null only then.
  Frame();
  EXPECT_FALSE(gone);
}

TEST_F(SpriteEffectPlayerTest, AMissingAnimationIsLoggedAndTheEffectStillSpawns) {
  Owner owner;
  Record record(Sprite("ghost", "missing", 6));
  SpriteEffectPlayer player;
  player.Spawn(owner, *record.event);
  // A sheet that cannot be found is an ordinary log message, whereas a refused name in the next
  // test is an error.
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "effects/missing"));
  ASSERT_EQ(player.Count(), 1u);
  EXPECT_TRUE(player.Entries()[0].object);
  player.Tick();  // nothing to play: it goes
  EXPECT_EQ(player.Count(), 0u);
}

TEST_F(SpriteEffectPlayerTest, ASpriteNameThatLeavesTheEffectsFolderIsRefused) {
  Owner owner;
  SpriteEffectPlayer player;
  for (const char* name : {"../secret", "a/b", "/abs", ""}) {
    Record record(Sprite("bad", name, 6));
    requested.clear();
    log().Clear();
    player.Spawn(owner, *record.event);
    // The name is turned down before a path is built from it, so the loader is not asked at all.
    EXPECT_TRUE(requested.empty()) << name;
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u) << name;
  }
  // Refusing the name stops the loading but not the spawn: one entry for each of the four names,
  // and they stay because no tick has run.
  EXPECT_EQ(player.Count(), 4u);
}

TEST_F(SpriteEffectPlayerTest, AnEffectWhoseObjectWasDestroyedIsDroppedOnTheNextTick) {
  Owner owner;
  Record record(Sprite("burst", "spark", 60));
  SpriteEffectPlayer player;
  player.Spawn(owner, *record.event);
  // Destroys the object behind the player's back, as other code could do with an object in the
  // scene. The entry then holds a dead reference, which the tick must notice before using it.
  engine::Object::DestroyImmediate(player.Entries()[0].object);
  player.Tick();
  EXPECT_EQ(player.Count(), 0u);
  // The owner still hears of the removal, so its added and removed counts stay equal.
  EXPECT_EQ(owner.removed, 1);
}

}  // namespace
}  // namespace riposte
