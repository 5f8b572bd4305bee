#pragma once
// The visible arena of one fight: the arena's layers under one root, a fighters layer in front
// of them, the fighter display in the fight layer, and per fight tick the camera framing (zoom
// from the fighters' distance, scroll to keep them in view, each layer moved by its parallax).
// Also the ground markers, a one-shot hit effect, a darkening overlay, two banner sprites, two
// side animations and short-lived ground debris drawn from the view's own generator.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/points.h"
#include "fight_view/fighter_display.h"
#include "fight_view/scene_layer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/camera.h"
#include "platform/engine/sprite_renderer.h"

namespace riposte {

class ArenaScene;
class Fighter;
class FrameAnimator;

class DebrisParticle {
 public:
  explicit DebrisParticle(const Point3& velocity);
  void SetSprite(const std::string& name, float r, float g, float b, float a);
  void SetPosition(float x, float y);
  void SetScale(float scale);
  void SetParent(const engine::Ref<engine::GameObject>& parent);
  void Step();
  void Destroy();
  const engine::Ref<engine::GameObject>& Object() const { return object_; }
  const Point3& Velocity() const { return velocity_; }

 private:
  engine::Ref<engine::GameObject> object_;
  Point3 velocity_;
};

// The debris generator of the view: seeded at set-up, never the fight's random sources.
class ViewRandom {
 public:
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // An integer in [min, max).
  int Range(int min, int max);

 private:
  std::minstd_rand engine_{1};
};

class StageView {
 public:
  struct Framing {
    float cameraX = 0.0f;
    float zoom = 1.0f;
  };

  explicit StageView(const engine::Ref<engine::GameObject>& parent);
  ~StageView();
  StageView(const StageView&) = delete;
  StageView& operator=(const StageView&) = delete;

  // The scene must have a layer and a fight layer; false (nothing built) otherwise.
  bool Setup(ArenaScene& scene, int fightKind = 0, uint32_t seed = 1);
  void Tick();
  void SyncFightersLayer();
  Framing Frame(const Point3& camera, const Point3& player, const Point3& opponent,
                float requestedZoom);
  float AutoZoom() const;
  float EdgePush(float halfView, float offset, float factor) const;
  void SetShakeOffset(float x, float y);

  bool ZoomLock() const { return zoomLock_; }
  void SetZoomLock(bool on) { zoomLock_ = on; }
  float EdgeFactorPlayer() const { return edgePlayer_; }
  void SetEdgeFactorPlayer(float f) { edgePlayer_ = f; }
  float EdgeFactorOpponent() const { return edgeOpponent_; }
  void SetEdgeFactorOpponent(float f) { edgeOpponent_ = f; }
  float VisibleWidth() const { return visibleWidth_; }
  // The width the screen shows (more than VisibleWidth on a screen wider than 16:9).
  float ShownWidth() const { return shownWidth_; }
  float CameraX() const { return cameraX_; }
  float Zoom() const { return zoom_; }
  float MinimumZoom() const { return minimumZoom_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  float VerticalOffset() const { return verticalOffset_; }
  float Scroll() const { return scroll_; }
  const engine::Ref<engine::GameObject>& Root() const { return root_; }
  Framing ZoomedSceneWidth() const;
  // The fight scene's camera as this framing sees the stage: orthographic over the scene's
  // height (so a scene unit is PixelsPerUnit screen pixels), looking at the layers' origin from
  // in front of every layer.
  void FrameCamera(engine::Camera& camera) const;

  void SetFightersVisible(bool visible);
  void SetSecondMarker(bool on);
  void SetLayersVisible(const std::vector<bool>& flags);
  void PlayEffect(const Point3& position, const Point2& direction, const std::string& name,
                  float frameSeconds, float scale);
  void HideEffectWhenDone();
  void SpawnDebris(const Point3& position, const Point3& velocity, int count);
  void StepDebris();
  void ClearDebris();
  void CreateOverlay();
  void SetOverlayAlpha(float alpha);
  void DestroyOverlay();
  void CreateBanners(const std::string& name, const std::string& innerName, float width);
  void ShowBanners(float x, float alpha);
  void FadeBanners(float step);
  void DestroyBanners();
  void ShowSideAnimations(const std::string& name, float left, float right, float ticksPerFrame);
  void RemoveSideAnimations();
  const char* EffectHookA(int value) const;
  const char* EffectHookB() const;

  FighterPair& GetFighterPair() { return display_.GetPair(); }
  const FighterPair& GetFighterPair() const { return display_.GetPair(); }
  FighterDisplay& GetDisplay() { return display_; }
  const FighterDisplay& GetDisplay() const { return display_; }
  void AddFighterView(Fighter& fighter, int side = 0) { display_.AddFighter(fighter, side); }
  // The simulation's arena over the scene (FighterDisplay::FitToArena); the hit effect's
  // holder follows the display's placement.
  void FitToArena(float simLeft, float simWidth);
  void RemoveFighterView(Fighter& fighter) { display_.RemoveFighter(fighter); }
  void ResetFighters() { display_.StopAllEffects(); }
  void DestroyFighters() { display_.Clear(); }
  void AddMainFighter(Skeleton* skeleton, bool main, const engine::Color& tint) {
    display_.GetPair().Add(skeleton, main, tint);
  }
  static float PulseScale() { return 1.0f; }

  // Read by tests and the tree dump.
  SceneLayer* FightersLayer() const { return fightersLayer_.get(); }
  const engine::Ref<engine::SpriteRenderer>& Marker(int i) const { return i == 0 ? marker1_ : marker2_; }
  int BlinkCounter() const { return blinkCounter_; }
  const std::vector<DebrisParticle>& Debris() const { return debris_; }
  int DebrisAge() const { return debrisAge_; }
  const engine::Ref<engine::SpriteRenderer>& Overlay() const { return overlay_; }
  const engine::Ref<engine::SpriteRenderer>& Banner() const { return banner_; }
  const engine::Ref<engine::SpriteRenderer>& BannerInner() const { return bannerInner_; }
  const engine::Ref<engine::GameObject>& EffectObject() const { return effectObject_; }
  SceneObject* SideAnimation(int side) const { return side == 0 ? sideLeft_ : sideRight_; }
  ArenaScene* Scene() const { return scene_; }

 private:
  void BuildLayers();
  void BuildMarkers();
  void BuildEffectHolder();
  void BlinkMarker(const engine::Ref<engine::SpriteRenderer>& marker, float x, float y);

  engine::Ref<engine::SpriteRenderer> marker1_, marker2_;
  engine::Ref<engine::SpriteRenderer> overlay_;
  int blinkCounter_ = 0;
  engine::Ref<engine::GameObject> effectHolder_;
  std::unique_ptr<SceneLayer> fightersLayer_;
  engine::Ref<engine::GameObject> effectObject_;
  engine::Ref<FrameAnimator> effectAnimator_;
  SceneObject* sideLeft_ = nullptr;
  SceneObject* sideRight_ = nullptr;
  engine::Ref<engine::SpriteRenderer> banner_, bannerInner_;
  bool zoomLock_ = false;
  float zoom_ = 1.0f;
  float pixelsPerUnit_ = 1.0f;
  float cameraX_ = 0.0f;
  float verticalOffset_ = 0.0f;
  float visibleWidth_ = 0.0f;
  float shownWidth_ = 0.0f;
  float minimumZoom_ = 1.0f;
  float scroll_ = 0.0f;
  bool secondMarker_ = false;
  float edgePlayer_ = 1.0f, edgeOpponent_ = 0.0f;
  ArenaScene* scene_ = nullptr;
  FighterDisplay display_;
  std::vector<DebrisParticle> debris_;
  int debrisAge_ = 0;
  ViewRandom random_;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace riposte
