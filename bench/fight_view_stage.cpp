// One fight tick of the stage on an arena of 200 animated objects (tracks, drift, wrap,
// frame animations) followed by the camera framing, beside the reference of placing 200 bare
// objects and advancing 100 bare frame animators by the same step.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "fight_view/arena_scene.h"
#include "fight_view/stage_view.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "ui/images/frame_animator.h"
#include "ui/images/sprite_cache.h"
#include "ui/ui_hosts.h"

namespace {

using namespace engine;

constexpr int kObjects = 200;

void InstallSprites() {
  // Both callbacks below use this after the function has returned, so it has to be static. Each
  // call replaces the texture, because the engine is reset before each benchmark.
  static Ref<Texture2D> texture;
  texture = Object::New<Texture2D>("arena", 256, 256);
  riposte::UiHosts::Modify([&](riposte::UiHosts& hosts) {
    hosts.spriteSheets =
        [](const std::string&) -> std::optional<riposte::ui::SpriteCache::Sprites> {
      riposte::ui::SpriteCache::Sprites frames;
      for (int i = 0; i < 6; ++i)
        frames.push_back(Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}));
      return frames;
    };
    // The 64 by 32 rectangle matches the size given to the rock objects, as the 32 by 32 frames
    // above match the torches.
    hosts.sprites = [](const std::string&) {
      return Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f});
    };
  });
}

// Half sprites drifting with x tracks and a wrap, half animations with a pause and fade.
std::string ManyObjects() {
  std::string text = "<arena width='2000' height='768' floor='60'><layer parallax='0.5'>";
  for (int i = 0; i < kObjects / 2; ++i) {
    // Start positions run from -1000 to -10 in steps of 10, the left half of the wrap range, so
    // the rocks do not reach its edge on the same tick.
    text += "<object type='sprite' name='rock' x='" + std::to_string(i * 10 - 1000) +
            "' width='64' height='32'><speed x='1.5'/><wrapX min='-1000' max='1000'/>"
            "<moveY><key time='1' value='0'/><key time='1' value='30' curve='2'/></moveY></object>";
  }
  text += "</layer><layer type='2'><start x1='700' x2='1300'/>";
  // The hundred torches are identical in text; the index is used just to count them.
  for (int i = 0; i < kObjects / 2; ++i) {
    text += "<object type='animation' name='torch' speed='4' pause='10' width='32' height='32'>"
            "<moveX><key time='2' value='0'/><key time='2' value='12'/></moveX>"
            "<rotate angle='5'><key time='1' value='0'/><key time='1' value='10'/></rotate></object>";
  }
  text += "</layer><layer zoom='1' parallax='1.2'/></arena>";
  return text;
}

void BM_StageTickAndFrame200(benchmark::State& state) {
  EngineHost::ResetForTests();
  Screen::SetResolution(2048, 1536, false);
  InstallSprites();
  riposte::ArenaScene scene("bench", "");
  // SkipWithError does not return. The timed loop then makes no passes, but the rest of the
  // function, teardown included, still runs.
  if (!scene.LoadText(ManyObjects())) state.SkipWithError("arena not read");
  riposte::StageView stage(nullptr);
  if (!stage.Setup(scene)) state.SkipWithError("stage not set up");
  float x = 900.0f;
  for (auto _ : state) {
    stage.Tick();
    // Climbs by 1 from 900 to 1101 and then drops back to 900, so the framing gets a new position
    // each tick, with one larger jump per round.
    x = x > 1100.0f ? 900.0f : x + 1.0f;
    // The other two points stay 200 to either side of the first, so the group moves while its
    // spread stays at 400.
    benchmark::DoNotOptimize(stage.Frame(riposte::Point3(x, 0, 0), riposte::Point3(x - 200, 0, 0),
                                         riposte::Point3(x + 200, 0, 0), 0.0f));
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  // The layers go before the sprite cache and the engine are reset.
  scene.DestroyLayers();
  riposte::ui::SpriteCache::ResetForTests();
  EngineHost::ResetForTests();
}
BENCHMARK(BM_StageTickAndFrame200);

void BM_PlaceAndAnimate200Reference(benchmark::State& state) {
  EngineHost::ResetForTests();
  InstallSprites();
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<riposte::FrameAnimator>> animators;
  for (int i = 0; i < kObjects; ++i) {
    auto object = GameObject::Create("object");
    // Odd indexes get an animator, which makes 100 of the 200 objects, the same half and half as
    // in the arena.
    if (i % 2 == 1) {
      auto animator = object->AddComponent<riposte::FrameAnimator>();
      animator->Init("torch", 2);
      // A frame lasts four steps of 1/60 s, so roughly one advance in four changes the sprite.
      animator->SetFrameDuration(4.0f / 60.0f);
      animator->PlayForward();
      animators.push_back(animator);
    }
    objects.push_back(object);
  }
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // t grows on each pass, so every object is given a position that differs from its last one
      // and the write is a real change.
      objects[i]->transform()->set_localPosition(Vector3(t + static_cast<float>(i), 0.0f, 0.0f));
    }
    for (auto& animator : animators) animator->Advance(1.0f / 60.0f);
  }
  // Counts all 200 objects, animated or not, as the stage benchmark does, so the two rates compare
  // per object.
  state.SetItemsProcessed(state.iterations() * kObjects);
  riposte::ui::SpriteCache::ResetForTests();
  EngineHost::ResetForTests();
}
BENCHMARK(BM_PlaceAndAnimate200Reference);

}  // namespace
