#pragma once
// The fight's scene view: owns the stage and two camera points; once per fight tick it moves
// the camera goal to the middle of the two main fighters, lets the camera follow with inertia
// and limits, frames the stage on it, shakes the stage after heavy hits, runs a short zoom
// pulse and fires a delayed burst of ground debris. Keyed events: 0 a shake starts, 1 the
// debris burst fires, 2 a shake ends. Nothing here reaches the simulation.
#include <memory>
#include <string>
#include <vector>

#include "fight/body/body_node.h"
#include "fight/controller/fight_hosts.h"
#include "fight_view/arena_scene.h"
#include "fight_view/scene_settings.h"
#include "fight_view/stage_view.h"
#include "generic/event_map.h"
#include "platform/engine/game_object.h"

namespace riposte {
class FightScreenPresenter;
}

namespace riposte::scene {

struct DebrisRequest {
  Point3 position;
  Point3 velocity;
  int count = 0;
  bool pending = false;
};

class FightView : public riposte::FightView, public EventMap<int> {
 public:
  static constexpr int kShakeStarted = 0;
  static constexpr int kDebrisFired = 1;
  static constexpr int kShakeEnded = 2;

  explicit FightView(const engine::Ref<engine::GameObject>& parent);
  ~FightView() override;

  // The view of one fight on its arena (the default arena for an empty name). When neither the
  // arena nor the default can be read or shown, an error names the arena and the view has no
  // stage and reports the arena missing: the controller leaves the fight. The arena's files are
  // read with `reader` (none: the engine's resources).
  static std::shared_ptr<FightView> MakeForFight(const engine::Ref<engine::GameObject>& parent,
                                                 const std::string& arena,
                                                 const std::string& variant, int fightKind,
                                                 uint32_t seed, ArenaScene::Reader reader = {});

  // Builds the stage on the scene (kept by the view); false when the scene cannot be shown.
  virtual bool Setup(std::unique_ptr<ArenaScene> scene, int fightKind = 0, uint32_t seed = 1);
  void ViewStep();
  int AddFighter(Fighter& fighter, bool isPlayer, bool main, bool trackFocus) override;
  void RemoveFighterAt(std::size_t index);
  void RemoveFighter(Fighter& fighter) override;
  void SetFightersVisible(bool visible);
  void ShowFighters();
  void SetHudShown(bool shown);
  void StartShake(const ShakeDef* shake);
  void SetPendingDebris(const Point3& position, const Point3& velocity, int count);
  void StartPulse(const ZoomPulse* pulse);
  void PlayEffect(const Point3& position, const Point2& direction, const std::string& name,
                  float frameSeconds, float scale);
  void SetSecondMarker(bool on);
  void ToggleZoomLock();
  void StepDebris();
  void TickStage();
  void Close();

  StageView* GetStage() const { return stage_.get(); }
  FightScreenPresenter* GetPresenter() const { return presenter_; }
  void SetScreenPresenter(FightScreenPresenter* presenter) { presenter_ = presenter; }
  const engine::Ref<engine::GameObject>& GetRoot() const { return root_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  Point3 GetGoalPosition() const { return goal_.GetPosition(); }
  void SetGoalPosition(const Point3& p) { goal_.SetPosition(p); }
  Point3 GetPlayerFocus() const;
  Point3 GetCameraPosition() const { return camera_.GetPosition(); }
  void SetCameraPosition(const Point3& p) { camera_.SetPosition(p); }
  ArenaScene* Scene() const { return scene_.get(); }
  bool IsShaking() const { return shaking_; }
  bool WaitingForFighters() const { return waiting_; }
  const ZoomPulse* Pulse() const { return pulseOn_ ? &pulse_ : nullptr; }
  const DebrisRequest& PendingDebris() const { return debris_; }

  // The camera steps, one by one (ViewStep runs them in this order).
  void StepTimers();
  void UpdateGoal();
  void FollowCamera();
  void FrameStage();
  void ApplyShake();
  void StepPulse();

  // What the fight asks of its view.
  void Step() override { ViewStep(); }
  void StepCamera() override;
  void SetActive(bool active) override { SetEnabled(active); }
  void SetHudVisible(bool visible) override { SetFightersVisible(visible); }
  void ResetEffectLayers() override;
  void ResetRoundDecorations() override;
  void Clear() override;
  void Destroy() override { Close(); }
  // The zone marker: two banner sprites of the given width, moved, faded by step / 255, removed.
  void ShowZone(const std::string& a, const std::string& b, float width) override;
  void PlaceZone(float x, float y, float alpha) override;
  void HideZone() override;
  void FadeZone(float step) override;
  // The floating text at a body point: the newest is kept for the screen to show.
  void ShowNodeText(const Point3& at, const Point2& direction, const std::string& text, float a,
                    float b) override;
  const std::string& LastNodeText() const { return nodeText_; }
  // A hit message's entry starts the shake its sequence names (else its name).
  void ApplyEntry(const HitMessageEntry& entry) override;
  using riposte::FightView::ApplyEntry;
  // Switches the arena layers (and, one past them, the fighters layer) on and off; without
  // flags every layer flips.
  void ToggleDisplay(const std::vector<bool>& flags = {});
  void ShowHitEffect(const Point3& from, const Point3& to, int kind) override;
  bool IsArenaMissing() const override { return arenaMissing_; }

 private:
  void FireDebris();

  DebrisRequest debris_;
  std::unique_ptr<StageView> stage_;
  ShakeDef shake_;
  bool hasShake_ = false;
  ZoomPulse pulse_;
  std::vector<Fighter*> fighters_;
  BodyNode goal_;
  BodyNode camera_;
  std::unique_ptr<ArenaScene> scene_;
  BodyNode* playerFocusB_ = nullptr;
  BodyNode* playerFocusA_ = nullptr;
  BodyNode* opponentFocusB_ = nullptr;
  BodyNode* opponentFocusA_ = nullptr;
  FightScreenPresenter* presenter_ = nullptr;
  bool waiting_ = false;
  bool debrisTimerOn_ = false;
  float debrisDelay_ = 0.0f;
  bool shaking_ = false;
  float shakeRemaining_ = 0.0f, shakeDuration_ = 0.0f;
  bool pulseOn_ = false;
  int pulseRemaining_ = 0;
  bool enabled_ = true;
  ShakeCalibration calibration_;
  std::string nodeText_;
  std::vector<bool> displayFlags_;
  engine::Ref<engine::GameObject> root_;
  bool arenaMissing_ = false;
};

}  // namespace riposte::scene
