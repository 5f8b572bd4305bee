// One fight tick of the sprite effect player with 50 live effects (half of them following their
// fighter), beside the reference of advancing 50 bare frame animators by the same step.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/move_events.h"
#include "fight_view/sprite_effect_player.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "ui/images/frame_animator.h"
#include "ui/images/sprite_cache.h"
#include "ui/ui_hosts.h"

namespace {

using namespace engine;

constexpr int kEffects = 50;

// Answers with constants, so the benchmark measures the player's own work and not the cost of
// working out where a fighter stands.
class Owner : public riposte::SpriteEffectOwner {
 public:
  float Facing() const override { return 1.0f; }
  Vector3 AnchorPoint(const riposte::SpriteEvent&) const override { return {1.0f, 2.0f, 0.0f}; }
};

void InstallSheet() {
  // Static because the sheet callback stays in the hosts after this function returns. The callback
  // uses it without a capture, and a plain local could not serve it.
  static Ref<Texture2D> texture;
  // Made anew on each call, since both benchmarks reset the engine just before calling this.
  texture = Object::New<Texture2D>("sheet", 64, 64);
  riposte::UiHosts::Modify([&](riposte::UiHosts& hosts) {
    hosts.spriteSheets =
        [](const std::string&) -> std::optional<riposte::ui::SpriteCache::Sprites> {
      riposte::ui::SpriteCache::Sprites frames;
      // Eight frames cut from the same rectangle, whatever sheet name is asked for.
      for (int i = 0; i < 8; ++i)
        frames.push_back(Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}));
      return frames;
    };
    hosts.sprites = nullptr;
  });
}

// Long-lived effects, so none ends while the benchmark runs: an endless loop of ticks would
// otherwise measure spawning too.
void Records(pugi::xml_document& doc) {
  doc.load_string(
      "<r><sprite name='a' sprite='spark' sx='1'><anchor kind='fixed' flag='1' number='100000'/></sprite>"
      "<sprite name='b' sprite='spark' sx='1'><anchor kind='fixed' flag='0' number='100000'/></sprite></r>");
}

void BM_SpriteEffectTick50(benchmark::State& state) {
  EngineHost::ResetForTests();
  InstallSheet();
  pugi::xml_document doc;
  Records(doc);
  // The first record has flag 1 and the second flag 0; apart from the name they are otherwise
  // alike. The document is declared first, so it outlives both events read from it.
  riposte::SpriteEvent follow(doc.first_child().child("sprite"));
  riposte::SpriteEvent still(doc.first_child().child("sprite").next_sibling());
  Owner owner;
  riposte::SpriteEffectPlayer player;
  // Even indexes follow and odd ones stay, 25 of each. Spawning is done before the timed loop.
  for (int i = 0; i < kEffects; ++i) player.Spawn(owner, i % 2 == 0 ? follow : still);
  for (auto _ : state) player.Tick();
  // Counts 50 items per tick, so the reported rate is per effect and compares with the animator
  // reference.
  state.SetItemsProcessed(state.iterations() * kEffects);
  player.Clear();
  riposte::ui::SpriteCache::ResetForTests();
  EngineHost::ResetForTests();
}
BENCHMARK(BM_SpriteEffectTick50);

void BM_FrameAnimatorAdvance50Reference(benchmark::State& state) {
  EngineHost::ResetForTests();
  InstallSheet();
  std::vector<Ref<riposte::FrameAnimator>> animators;
  for (int i = 0; i < kEffects; ++i) {
    auto animator = GameObject::Create("effect")->AddComponent<riposte::FrameAnimator>();
    animator->Init("effects/spark", 1);
    animator->SetRepeatCount(1);
    // About 1,667 s per frame, which is 100,000 steps of 1/60 s, so nearly all timed advances
    // leave the current frame in place.
    animator->SetFrameDuration(100000.0f / 60.0f);
    animator->PlayForward();
    animators.push_back(animator);
  }
  for (auto _ : state) {
    for (auto& animator : animators) animator->Advance(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kEffects);
  riposte::ui::SpriteCache::ResetForTests();
  EngineHost::ResetForTests();
}
BENCHMARK(BM_FrameAnimatorAdvance50Reference);

}  // namespace
