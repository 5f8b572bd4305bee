#pragma once
// The arena's depth layers and their decorations: still sprites, frame animations and particle
// systems that drift, follow looping tracks (x, y, rotation, alpha), wrap around a range, pause
// between animation cycles and restart linked child objects. Stepped once per fight tick in
// view time (1 / time divisor ticks), so slow motion slows the tracks but not the drift.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "fight_view/keyframe_track.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"

namespace riposte {

class FrameAnimator;

struct WrapRange {
  bool enabled = false;
  float min = 0.0f;
  float max = 0.0f;
  // Disabled: false. Past max the range's width is taken off, below min it is added.
  bool TryWrap(float value, float& wrapped) const;
};

// One entry of a layer's sprite sheet description.
struct SheetEntry {
  std::string name;
  int rotated = 0;
  float offsetX = 0.0f, offsetY = 0.0f;
  float sizeX = 0.0f, sizeY = 0.0f;
};

class SceneObject {
 public:
  static constexpr float kTickSeconds = 0.016666668f;

  explicit SceneObject(int kind);
  // Reads the three restart and pause flags of the element (false when absent).
  SceneObject(int kind, const pugi::xml_node& element);
  virtual ~SceneObject() = default;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  void BuildSprite(const std::string& folder, const std::string& name,
                   const std::string& sheetName, const SheetEntry* entry, float width,
                   float height);
  virtual bool BuildAnimation(const std::string& name, const std::string& folder, int first,
                              int last, float ticksPerFrame, float width, float height,
                              float startPercent);
  bool BuildParticles(const std::string& path, float x, float y);
  virtual void Update(float frames);

  void SetDrawMode(int mode);
  void SetPosition(float x, float y) { baseX_ = x, baseY_ = y; }
  void SetVelocity(float vx, float vy) { velocityX_ = vx, velocityY_ = vy; }
  void SetPauseLength(float ticks) { pauseLength_ = ticks; }
  void SetBaseRotation(float degrees) { baseRotation_ = degrees; }
  void SetStartOffset(float percent);
  bool AddXKey(float duration, float value, float curvature);
  bool AddYKey(float duration, float value, float curvature);
  bool AddRotationKey(float duration, float value, float curvature);
  // The value is clamped to 0..100 first.
  bool AddAlphaKey(float duration, float value, float curvature);
  bool AdvanceX(float seconds) { return x_.Advance(seconds); }
  bool AdvanceY(float seconds) { return y_.Advance(seconds); }
  bool AdvanceRotation(float seconds) { return rotation_.Advance(seconds); }
  bool AdvanceAlpha(float seconds) { return alpha_.Advance(seconds); }
  void SetXWrap(float min, float max) { xWrap_ = {true, min, max}; }
  void SetYWrap(float min, float max) { yWrap_ = {true, min, max}; }
  bool HasWrap() const { return xWrap_.enabled || yWrap_.enabled; }
  void AddChild(SceneObject* child);
  void SetVisible(bool visible);
  void Hide();
  void Restart();
  void RestartChildren();
  // Takes the object's engine objects out of play; children go to this object's parent.
  void Destroy();

  // Ticks to play of f view ticks, with the cycle end and pause bookkeeping.
  float StepCycle(float frames);

  int Kind() const { return kind_; }
  bool PendingStart() const { return pendingStart_; }
  const engine::Ref<engine::GameObject>& GetGameObject() const { return gameObject_; }
  const engine::Ref<engine::SpriteRenderer>& GetRenderer() const { return renderer_; }
  const engine::Ref<engine::ParticleSystem>& GetParticles() const { return particles_; }
  const engine::Ref<FrameAnimator>& GetAnimator() const { return animator_; }
  // The transform the layer parents: the particle system's for kind 2, else the own object's.
  engine::Ref<engine::Transform> LayerTransform() const;
  float BaseX() const { return baseX_; }
  float BaseY() const { return baseY_; }
  float StartOffset() const { return startOffset_; }
  float CycleLength() const { return cycleLength_; }
  float CycleElapsed() const { return cycleElapsed_; }
  float PauseElapsed() const { return pauseElapsed_; }
  float PauseLength() const { return pauseLength_; }
  bool HiddenAsChild() const { return hiddenAsChild_; }
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  bool RestartOnCycle() const { return restartOnCycle_; }
  bool RestartOnWrap() const { return restartOnWrap_; }
  bool HideDuringPause() const { return hideDuringPause_; }
  void SetFlags(bool restartOnCycle, bool restartOnWrap, bool hideDuringPause) {
    restartOnCycle_ = restartOnCycle, restartOnWrap_ = restartOnWrap,
    hideDuringPause_ = hideDuringPause;
  }
  const MotionTrack& XTrack() const { return x_; }
  const MotionTrack& AlphaTrack() const { return alpha_; }

 private:
  void OnCycleOrWrap(bool wrapped, bool cycleEnd);

  bool pendingStart_ = true;
  int kind_ = 0;
  engine::Ref<engine::GameObject> gameObject_;
  engine::Ref<FrameAnimator> animator_;
  engine::Ref<engine::SpriteRenderer> renderer_;
  engine::Ref<engine::ParticleSystem> particles_;
  MotionTrack x_, y_, alpha_, rotation_;
  float baseRotation_ = 0.0f;
  WrapRange xWrap_, yWrap_;
  float startOffset_ = 0.0f;
  float velocityX_ = 0.0f, velocityY_ = 0.0f;
  float baseX_ = 0.0f, baseY_ = 0.0f;
  float cycleElapsed_ = 0.0f, cycleLength_ = 0.0f;
  float pauseElapsed_ = 0.0f, pauseLength_ = 0.0f;
  float pivotX_ = 0.0f, pivotY_ = 0.0f;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  bool hiddenAsChild_ = false;
  bool restartOnCycle_ = false, restartOnWrap_ = false, hideDuringPause_ = false;
};

// The stage is laid out in scene units, one sprite pixel to a unit (as frame animations size
// their frames): the factor that scales a still sprite drawn at its own pixels per unit up to
// that (1 without a sprite).
float ScenePixelScale(const engine::Ref<engine::Sprite>& sprite);

// The sprite scale of the graphics quality the scene frames use (2, 1 or 0.5).
struct SpriteQuality {
  static float Scale();
  static const std::string& Suffix();
};

class SceneLayer {
 public:
  static constexpr float kDepthStep = 0.01f;
  static constexpr float kParticleStep = 0.049999997f;

  explicit SceneLayer(int depth);
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  const engine::Ref<engine::GameObject>& Root() const { return root_; }
  void SetRoot(const engine::Ref<engine::GameObject>& root) { root_ = root; }
  void Destroy();
  bool IsFightLayer() const { return kind == 2; }
  bool IsKind3() const { return kind == 3; }

  // Parents the object (local coordinates kept) at the cursor's depth; not a member.
  void AttachObject(const engine::Ref<engine::GameObject>& object);
  // The layer owns what it is given and answers the member (null when it was dropped: an object
  // without a game object, for AddObject).
  SceneObject* AddObject(std::unique_ptr<SceneObject> object);
  SceneObject* InsertObject(std::unique_ptr<SceneObject> object);
  SceneObject* AddParticleObject(std::unique_ptr<SceneObject> object);
  void RemoveObject(SceneObject* object);
  // Every member once, with 1 / time divisor ticks.
  void Tick();
  void TickWith(float frames);
  void SetZoom(float zoom);
  void SetOffsetX(float value);
  void SetOffsetY(float value);

  const std::vector<std::unique_ptr<SceneObject>>& Members() const { return members_; }
  float Cursor() const { return cursor_; }
  int Depth() const { return depth_; }

  // Two decimals, midpoints away from zero.
  static float RoundOffset(float value);

  bool zooms = false;
  int kind = 0;
  float parallax = 0.0f;
  std::string sheetName;
  std::vector<SheetEntry> sheet;  // none unless attached
  bool hasSheet = false;

 private:
  void Place(SceneObject& object);

  std::vector<std::unique_ptr<SceneObject>> members_;
  float cursor_ = 0.0f;
  engine::Ref<engine::GameObject> root_;
  int depth_ = 0;
};

}  // namespace riposte
