/*
 * Plays one fight on its stage, step by step. ViewStep first checks whether waiting fighters can
 * appear, then, while the view is enabled, runs timers, goal, camera, framing, shake and pulse in
 * that order, later steps using what earlier ones left in the members. StartShake,
 * SetPendingDebris and StartPulse only store a request for those steps to play out. A null stage_
 * marks a view without a successful Setup or after Close, and drawing calls then do nothing.
 * Fighters and focus nodes are borrowed pointers, so a fighter has to be removed here before it is
 * destroyed.
 */
#include "fight_view/fight_view.h"

#include <cmath>

#include "content/config/fight_camera_section.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter.h"
#include "fight/hits/fight_rules_source.h"
#include "fight_view/fight_hud.h"
#include "fight_view/fight_screen_presenter.h"
#include "fight_view/internal/scene_names.h"
#include "foundation/log.h"
#include "platform/engine/mathf.h"
#include "platform/engine/transform.h"

namespace riposte::scene {

namespace sn = scene_names;

namespace {

float PlanarLength(const Point3& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

}  // namespace

// The shake calibration is copied here, so later changes to it in the settings don't reach this
// view; ApplyShake reads heightScale afresh.
FightView::FightView(const engine::Ref<engine::GameObject>& parent)
    : goal_(sn::kCameraGoal, Point3()), camera_(sn::kCamera, Point3()),
      calibration_(SceneSettings::Current().calibration) {
  root_ = engine::GameObject::Create(sn::kFightViewRoot);
  if (parent) root_->transform()->SetParent(parent->transform(), false);
  root_->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
}

FightView::~FightView() {
  for (Fighter* f : fighters_) {
    if (stage_) stage_->RemoveFighterView(*f);
  }
}

std::shared_ptr<FightView> FightView::MakeForFight(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& arena,
                                                  const std::string& variant, int fightKind,
                                                  uint32_t seed, ArenaScene::Reader reader) {
  auto scene = arena.empty() ? std::make_unique<ArenaScene>(std::move(reader))
                             : std::make_unique<ArenaScene>(arena, variant, std::move(reader));
  auto view = std::make_shared<FightView>(parent);
  // On failure the view still comes back, but without a stage: callers have to ask IsArenaMissing,
  // not test for null.
  if (!scene->Load()) {
    Log::ErrorFormat("fight view: no arena to show for '{0}'", arena);
    view->arenaMissing_ = true;
  } else if (!view->Setup(std::move(scene), fightKind, seed)) {
    Log::ErrorFormat("fight view: arena '{0}' cannot be shown", arena);
    view->arenaMissing_ = true;
  }
  return view;
}

// The scene is stored before the stage is built, so a live stage_ implies a live scene_, which
// AddFighter relies on.
bool FightView::Setup(std::unique_ptr<ArenaScene> scene, int fightKind, uint32_t seed) {
  if (!scene) return false;
  scene_ = std::move(scene);
  stage_ = std::make_unique<StageView>(root_);
  camera_.SetDamping(0.0f);
  goal_.SetDamping(0.0f);
  if (!stage_->Setup(*scene_, fightKind, seed)) {
    stage_.reset();
    return false;
  }
  const Point3 c = scene_->GetStartCenter();
  // Previous positions start equal to the current ones because FollowCamera measures from them: a
  // camera whose previous point stayed at the origin would be capped from there.
  camera_.SetPosition(c);
  camera_.SetPreviousPosition(c);
  goal_.SetPosition(c);
  goal_.SetPreviousPosition(c);
  debrisTimerOn_ = false;
  debrisDelay_ = 0.0f;
  shaking_ = false;
  shakeRemaining_ = shakeDuration_ = 0.0f;
  pulseOn_ = false;
  pulseRemaining_ = 0;
  return true;
}

void FightView::ViewStep() {
  // Comes before the enabled test, so a disabled view can still reveal its fighters. One fighter
  // at frame -1 keeps the others hidden too; an empty list ends the wait at once.
  if (waiting_) {
    bool all = true;
    for (Fighter* f : fighters_) all = all && f->GetCurrentFrame() != -1;
    if (all) {
      ShowFighters();
      waiting_ = false;
    }
  }
  if (!enabled_) return;
  StepTimers();
  UpdateGoal();
  FollowCamera();
  FrameStage();
  ApplyShake();
  StepPulse();
}

// Counters are tested before they are lowered: a debris delay of 3 is seen as 3, 2, 1, 0 and fires
// on the fourth step.
void FightView::StepTimers() {
  if (debrisTimerOn_) {
    if (debrisDelay_ <= 0.0f) {
      debrisTimerOn_ = false;
      FireDebris();
    }
    debrisDelay_ -= 1.0f;
  }
  if (shaking_) {
    if (shakeRemaining_ <= 0.0f) {
      // Cleared before the event, so a shake that a listener starts from it isn't switched off
      // again here.
      shaking_ = false;
      shakeDuration_ = 0.0f;
      Raise(kShakeEnded, 0);
    }
    shakeRemaining_ -= 1.0f;
  }
  if (pulseOn_) {
    if (pulseRemaining_ <= 0) pulseOn_ = false;
    --pulseRemaining_;
  }
}

// The event precedes the pending test, so a listener can still supply the burst through
// SetPendingDebris. Without a stage the request stays pending.
void FightView::FireDebris() {
  Raise(kDebrisFired, 0);
  if (debris_.pending && stage_) {
    stage_->SpawnDebris(debris_.position, debris_.velocity, debris_.count);
    debris_.pending = false;
  }
}

// The old goal is stored first, even with no pair to follow: current and previous then match, and
// FollowCamera sees a goal at rest instead of repeating its last movement.
void FightView::UpdateGoal() {
  goal_.SetPreviousPosition(goal_.GetPosition());
  if (!stage_) return;
  FighterPair& pair = stage_->GetFighterPair();
  if (!pair.HasBothMains()) return;
  const FighterDisplay& display = stage_->GetDisplay();
  const Point3 a = display.ToScene(pair.First()->GetCentre().GetPosition());
  const Point3 b = display.ToScene(pair.Second()->GetCentre().GetPosition());
  goal_.SetPosition((a + b) * 0.5f);
}

void FightView::FollowCamera() {
  if (!enabled_) return;
  auto flat = [](Point3 p) {
    p.z = 0.0f;
    return p;
  };
  camera_.SetPosition(flat(camera_.GetPosition()));
  camera_.SetPreviousPosition(flat(camera_.GetPreviousPosition()));
  camera_.Integrate(0.0f);
  const Point3 g = flat(goal_.GetPosition());
  const Point3 v = g - flat(goal_.GetPreviousPosition());
  const Point3 k = flat(camera_.GetPreviousPosition());
  Point3 p = flat(camera_.GetPosition());
  // The first bracket undoes what Integrate moved and puts the goal's own movement in its place;
  // 15% of the remaining gap is added. With k and p at 0 and the goal going from 90 to 100, d is
  // 10 + 15 = 25.
  Point3 d = (k + v - p) + (g - p) * 0.15f;
  const float length = PlanarLength(d);
  if (length > 200.0f) d = d * (200.0f / length);
  p = p + d;
  // This limit covers the whole step from the previous position, not just the correction. With k
  // and p equal and a resting goal 400 away, d is 60 and the camera moves 50.
  const float moved = PlanarLength(p - k);
  if (moved > 50.0f) p = k + (p - k) * (50.0f / moved);
  camera_.SetPosition(p);
}

Point3 FightView::GetPlayerFocus() const {
  return playerFocusB_ != nullptr ? playerFocusB_->GetPosition() : Point3();
}

void FightView::FrameStage() {
  if (!stage_) return;
  // The framing works in scene units; the fighters' nodes are in the simulation's.
  const FighterDisplay& display = stage_->GetDisplay();
  const Point3 player = playerFocusB_ != nullptr ? display.ToScene(playerFocusB_->GetPosition()) : Point3();
  const Point3 opponent = opponentFocusB_ != nullptr ? display.ToScene(opponentFocusB_->GetPosition()) : Point3();
  stage_->Frame(camera_.GetPosition(), player, opponent, pulseOn_ ? pulse_.currentZoom : 0.0f);
}

// A sine swing whose strength falls linearly with R / D: at duration 20 with 15 left, it has 75%
// of its amplitude. A whole duration reaches R = 0 one step before StepTimers ends the shake, so
// the last offset set is zero.
void FightView::ApplyShake() {
  if (!shaking_ || !hasShake_ || !stage_) return;
  const float D = shakeDuration_;
  // A shake without length moves nothing (and never divides by it).
  if (!(D > 0.0f)) return;
  const float R = shakeRemaining_;
  const float e = D - R;
  const float A = calibration_.AmplitudeFactor();
  const float F = calibration_.FrequencyFactor();
  const float H = SceneSettings::Current().heightScale;
  const float x = R * (A * shake_.amplitudeX * engine::Mathf::Sin(e * F * shake_.frequencyX)) / D * H;
  const float y = R * (A * shake_.amplitudeY * engine::Mathf::Sin(e * F * shake_.frequencyY)) / D * H;
  stage_->SetShakeOffset(x, y);
}

// Lowers the zoom to the target, then raises it towards the start. Start 1.0, target 0.8 and
// duration 10 give 0.04 per step: counters 0 to 5 go down, the clamp holding 0.8 on the last, and
// from 6 on it climbs. The target has to lie below the start.
void FightView::StepPulse() {
  if (!pulseOn_) return;
  const int T = pulse_.duration;
  const float s = T > 0 ? std::fabs(pulse_.targetZoom - pulse_.startZoom) / (static_cast<float>(T) * 0.5f) : 0.0f;
  if (pulse_.counter <= T / 2) {
    pulse_.currentZoom -= s;
    if (pulse_.currentZoom < pulse_.targetZoom) pulse_.currentZoom = pulse_.targetZoom;
  } else {
    pulse_.currentZoom += s;
    if (pulse_.currentZoom > pulse_.startZoom) pulse_.currentZoom = pulse_.startZoom;
  }
  ++pulse_.counter;
}

// The fighter is listed even without a stage, so ViewStep's wait counts it, though the result is
// then -1.
int FightView::AddFighter(Fighter& fighter, bool isPlayer, bool main, bool trackFocus) {
  fighters_.push_back(&fighter);
  if (!stage_) return -1;
  const FightRulesHost& arena = FightHosts::Rules();
  stage_->FitToArena(arena.GetArenaLeft(), arena.GetArenaWidth());
  stage_->AddFighterView(fighter, isPlayer ? 0 : 1);
  Skeleton* skeleton = fighter.GetSkeleton();
  if (trackFocus && skeleton != nullptr) {
    const FightCameraSection& settings = FightCameraSection::Instance();
    BodyNode* b = skeleton->FindNode(settings.FocusNodeB);
    BodyNode* a = skeleton->FindNode(settings.FocusNodeA);
    if (b == nullptr) b = &skeleton->GetCentre();
    if (isPlayer) {
      playerFocusB_ = b, playerFocusA_ = a;
    } else {
      opponentFocusB_ = b, opponentFocusA_ = a;
    }
  }
  stage_->AddMainFighter(skeleton, main, scene_->tint);
  return 0;
}

void FightView::RemoveFighterAt(std::size_t index) {
  if (index >= fighters_.size()) return;
  Fighter* f = fighters_[index];
  if (stage_) {
    stage_->GetFighterPair().RemoveAt(index);
    stage_->RemoveFighterView(*f);
  }
  Skeleton* s = f->GetSkeleton();
  // Compares addresses, not just names, since the other fighter's skeleton may use the same node
  // names. Pointers left uncleared would have FrameStage read nodes of a removed fighter.
  auto owns = [s](BodyNode* node) {
    return s != nullptr && node != nullptr && (node == &s->GetCentre() || s->FindNode(node->GetName()) == node);
  };
  if (owns(playerFocusB_)) playerFocusB_ = nullptr;
  if (owns(playerFocusA_)) playerFocusA_ = nullptr;
  if (owns(opponentFocusB_)) opponentFocusB_ = nullptr;
  if (owns(opponentFocusA_)) opponentFocusA_ = nullptr;
  fighters_.erase(fighters_.begin() + static_cast<std::ptrdiff_t>(index));
}

void FightView::RemoveFighter(Fighter& fighter) {
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    if (fighters_[i] == &fighter) {
      RemoveFighterAt(i);
      return;
    }
  }
}

void FightView::SetFightersVisible(bool visible) {
  if (presenter_ != nullptr) presenter_->SetTimerVisible(visible);
  if (visible) {
    // The HUD comes with the fighters: its stick and buttons over an arena without fighters
    // (who stand there only once their first move plays) would be controls of nothing.
    waiting_ = true;
    return;
  }
  // A hide while still waiting ends the wait: nothing shows itself later.
  waiting_ = false;
  SetHudShown(false);
  if (stage_) stage_->SetFightersVisible(false);
}

void FightView::SetHudShown(bool shown) {
  if (FightHud* hud = FightHud::Instance()) {
    if (hud->gameObject()) hud->gameObject()->SetActive(shown);
  }
}

void FightView::ShowFighters() {
  SetHudShown(true);
  if (stage_) stage_->SetFightersVisible(true);
}

// The definition is copied. A new shake replaces a running one and restarts both timers, without
// kShakeEnded for the old one; null leaves a running shake alone.
void FightView::StartShake(const ShakeDef* shake) {
  if (shake == nullptr) return;
  shake_ = *shake;
  hasShake_ = true;
  debrisTimerOn_ = true;
  debrisDelay_ = static_cast<float>(shake->debrisDelay);
  shaking_ = true;
  shakeRemaining_ = shakeDuration_ = static_cast<float>(shake->duration);
  Raise(kShakeStarted, 0);
}

void FightView::SetPendingDebris(const Point3& position, const Point3& velocity, int count) {
  debris_.position = position;
  debris_.velocity = velocity;
  debris_.count = count;
  debris_.pending = true;
}

void FightView::StartPulse(const ZoomPulse* pulse) {
  if (pulse == nullptr) return;
  pulse_ = *pulse;
  pulseOn_ = true;
  // The target is never below PulseScale, and the start zoom passed in is replaced by the stage's
  // AutoZoom.
  pulse_.targetZoom = std::max(pulse_.targetZoom, StageView::PulseScale());
  pulse_.startZoom = pulse_.currentZoom = stage_ ? stage_->AutoZoom() : 1.0f;
  pulse_.counter = 0;
  pulseRemaining_ = pulse_.duration;
}

void FightView::PlayEffect(const Point3& position, const Point2& direction,
                           const std::string& name, float frameSeconds, float scale) {
  if (stage_) stage_->PlayEffect(position, direction, name, frameSeconds, scale);
}

void FightView::SetSecondMarker(bool on) {
  if (stage_) stage_->SetSecondMarker(on);
}

void FightView::ToggleZoomLock() {
  if (stage_) stage_->SetZoomLock(!stage_->ZoomLock());
}

void FightView::StepDebris() {
  if (stage_) stage_->StepDebris();
}

void FightView::TickStage() {
  if (!stage_) return;
  stage_->Tick();
  stage_->HideEffectWhenDone();
}

void FightView::StepCamera() {
  TickStage();
  StepDebris();
}

// Fighter views are removed while the stage still exists. A second call returns at the first test;
// the scene is kept.
void FightView::Close() {
  if (!stage_) return;
  for (Fighter* f : fighters_) stage_->RemoveFighterView(*f);
  fighters_.clear();
  playerFocusA_ = playerFocusB_ = opponentFocusA_ = opponentFocusB_ = nullptr;
  stage_->DestroyFighters();
  stage_.reset();
}

void FightView::ResetEffectLayers() {
  if (stage_) stage_->ResetFighters();
}

void FightView::ResetRoundDecorations() {
  if (!stage_) return;
  stage_->RemoveSideAnimations();
  stage_->DestroyOverlay();
  stage_->ClearDebris();
}

void FightView::Clear() { EventMap<int>::Clear(); }

void FightView::ShowZone(const std::string& a, const std::string& b, float width) {
  if (stage_) stage_->CreateBanners(a, b, width);
}

void FightView::PlaceZone(float x, float y, float alpha) {
  (void)y;
  if (stage_) stage_->ShowBanners(x, alpha);
}

void FightView::HideZone() {
  if (stage_) stage_->DestroyBanners();
}

void FightView::FadeZone(float step) {
  if (stage_) stage_->FadeBanners(step);
}

void FightView::ShowNodeText(const Point3& at, const Point2& direction, const std::string& text,
                             float a, float b) {
  (void)at, (void)direction, (void)a, (void)b;
  nodeText_ = text;
}

// If neither the sequence nor the name finds a shake, StartShake receives null and changes
// nothing.
void FightView::ApplyEntry(const HitMessageEntry& entry) {
  const SceneSettings& settings = SceneSettings::Current();
  const ShakeDef* shake = settings.FindShake(entry.sequence);
  if (shake == nullptr) shake = settings.FindShake(entry.name);
  StartShake(shake);
}

void FightView::ToggleDisplay(const std::vector<bool>& flags) {
  if (!stage_ || scene_ == nullptr) return;
  if (flags.empty()) {
    const std::size_t n = scene_->Layers().size() + 1;
    // Flags of another length restart as all on, so the first flip hides everything: three layers
    // give four entries, all false after one call, all true after the next.
    if (displayFlags_.size() != n) displayFlags_.assign(n, true);
    for (std::size_t i = 0; i < n; ++i) displayFlags_[i] = !displayFlags_[i];
  } else {
    displayFlags_ = flags;
  }
  stage_->SetLayersVisible(displayFlags_);
}

void FightView::ShowHitEffect(const Point3& from, const Point3& to, int kind) {
  (void)kind;
  // The direction is the plain difference, not a unit vector: (10, 5) to (40, 25) gives (30, 20).
  PlayEffect(to, Point2(to.x - from.x, to.y - from.y), std::string(), 1.0f / 60.0f, 1.0f);
}

}  // namespace riposte::scene
