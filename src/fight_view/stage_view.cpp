/*
 * Builds the stage of a fight under one root object and places it on screen. A successful Setup
 * comes first: it keeps the scene, derives the view measures and builds the layers, the markers
 * and the effect holder. After that Frame turns the fighters' positions into a zoom and a scroll
 * and applies them to the scene's layers, while Tick advances those layers and brings the fighters
 * layer into line with the fight layer. The overlay, banners and side animations hang on that
 * fighters layer, so they follow its zoom and scroll. Debris and the hit effect are started by one
 * call and then need StepDebris and HideEffectWhenDone called repeatedly to end.
 */
#include "fight_view/stage_view.h"

#include <algorithm>
#include <cmath>

#include "content/config/fight_camera_section.h"
#include "base/geometry.h"
#include "fight_view/arena_scene.h"
#include "fight_view/internal/scene_names.h"
#include "fight_view/scene_settings.h"
#include "generic/object_util.h"
#include "platform/engine/assets.h"
#include "platform/engine/mathf.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/screen.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/frame_animator.h"
#include "ui/images/sprite_cache.h"
#include "ui/windows/screen_fit.h"

namespace riposte {

namespace sn = scene_names;
using engine::Ref;
using engine::Vector3;

namespace {

// In front of the nearest layer (layer depths are small whole numbers, markers sit at -40).
constexpr float kCameraDistance = 1000.0f;
// Behind the arena's farthest layer: a dusk blue where no layer covers the screen.
const engine::Color kCameraBackground(0.12f, 0.14f, 0.22f, 1.0f);

Ref<engine::Sprite> SharedSprite(const char* folder, const std::string& name) {
  return ui::SpriteCache::Find(folder, name, {}, true);
}

// A null renderer is accepted, which lets the banner methods pass an inner banner that was not
// created.
void SetAlpha(const Ref<engine::SpriteRenderer>& r, float a) {
  if (!r) return;
  engine::Color c = r->color();
  c.a = a;
  r->set_color(c);
}

Ref<engine::Sprite> OverlaySprite() {
  // One black pixel shared by every stage.
  static Ref<engine::Texture2D> texture;
  if (!texture) {
    texture = engine::Object::New<engine::Texture2D>(std::string(sn::kOverlay), 1, 1);
  }
  // One pixel per unit makes the sprite exactly 1 x 1 units, so an object's scale is directly its
  // size in units.
  return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f),
                                engine::Vector2(0.5f, 0.5f), 1.0f);
}

}  // namespace

// The upper bound is excluded: Range(-40, 40) gives -40 to 39. An empty range returns min without
// drawing a number, so the sequence for a given seed does not advance.
int ViewRandom::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(max - min);
  return min + static_cast<int>(engine_() % span);
}

DebrisParticle::DebrisParticle(const Point3& velocity)
    : object_(engine::GameObject::Create(sn::kDebris)), velocity_(velocity) {}

void DebrisParticle::SetSprite(const std::string& name, float r, float g, float b, float a) {
  if (!object_) return;
  auto renderer = object_->AddComponent<engine::SpriteRenderer>();
  renderer->set_sprite(SharedSprite(sn::kDebrisFolder, name));
  renderer->set_color(engine::Color(r, g, b, a));
}

void DebrisParticle::SetPosition(float x, float y) {
  if (object_) object_->transform()->set_localPosition(Vector3(x, y, 0.0f));
}

void DebrisParticle::SetScale(float scale) {
  if (object_) object_->transform()->set_localScale(Vector3(scale, scale, scale));
}

void DebrisParticle::SetParent(const Ref<engine::GameObject>& parent) {
  if (object_ && parent) object_->transform()->SetParent(parent->transform(), false);
}

// Moves by the current velocity first and adds the fall afterwards, so the first step uses the
// starting velocity unchanged. Positive y is downward here.
void DebrisParticle::Step() {
  if (!object_) return;
  Ref<engine::Transform> t = object_->transform();
  const Vector3 p = t->localPosition();
  t->set_localPosition(Vector3(p.x + velocity_.x, p.y + velocity_.y, p.z));
  velocity_.y += 0.2f;
  // At rest (0 / 0) the path has no direction: the piece keeps the turn it has.
  if (velocity_.x == 0.0f && velocity_.y == 0.0f) return;
  const float a = engine::Mathf::Atan(-velocity_.y / velocity_.x) * engine::Mathf::Rad2Deg;
  // Atan covers only -90 to 90 degrees, so the sign of the x velocity picks the half-plane.
  // Velocity (1, 1) gives a = -45 and a rotation of -45; (-1, 1) gives a = 45 and -315, the same
  // as 45.
  const float turn = velocity_.x >= 0.0f ? 90.0f : -90.0f;
  t->set_rotation(engine::Quaternion::Euler(0.0f, 0.0f, -(a - turn + 180.0f)));
}

void DebrisParticle::Destroy() {
  ObjectUtil::DestroyAndDeactivate(object_);
  // With the handle cleared, Step and the setters become no-ops.
  object_ = nullptr;
}

StageView::StageView(const Ref<engine::GameObject>& parent) {
  root_ = engine::GameObject::Create(sn::kStageRootPrefix);
  if (parent) root_->transform()->SetParent(parent->transform(), false);
}

StageView::~StageView() {
  ClearDebris();
  RemoveSideAnimations();
}

// The checks run before anything is changed, so a refused scene leaves the stage as it was; the
// negated comparisons also refuse NaN sizes. The scene is kept by address and must outlive its use
// here.
bool StageView::Setup(ArenaScene& scene, int fightKind, uint32_t seed) {
  if (scene.Layers().empty() || scene.FightLayer() == nullptr || !(scene.height > 0.0f) ||
      !(scene.width > 0.0f)) {
    return false;
  }
  root_->set_name(std::string(sn::kStageRootPrefix) + scene.CurrentName() + sn::kStageRootSuffix);
  scene_ = &scene;
  zoom_ = 1.0f;
  random_.Seed(seed);
  pixelsPerUnit_ = static_cast<float>(engine::Screen::height()) / scene.height;
  float w = static_cast<float>(engine::Screen::width());
  if (ScreenFit::IsWiderThan16x9()) {
    w = ScreenFit::ClampWidth(w, static_cast<float>(engine::Screen::height()));
  }
  // For a 1920 x 1080 screen and a scene 1600 wide and 720 high: 1.5 pixels per unit, 1280 units
  // visible, a minimum zoom of 0.8. On screens wider than 16:9 this width comes from the clamped
  // value, while shownWidth_ keeps the full screen.
  visibleWidth_ = w / pixelsPerUnit_;
  shownWidth_ = static_cast<float>(engine::Screen::width()) / pixelsPerUnit_;
  minimumZoom_ = visibleWidth_ / scene.width;
  verticalOffset_ = (scene.height * 0.5f - scene.floor) * 0.5f;
  // The order matters: the effect holder needs both the display root and the fighters layer that
  // BuildLayers prepares.
  BuildLayers();
  BuildMarkers();
  BuildEffectHolder();
  root_->transform()->set_localScale(Vector3(1.0f, -1.0f, 1.0f));
  // These are the shares each fighter has in Frame's edge correction: kind 18 splits it evenly,
  // other kinds follow the player alone. Frame also uses them to decide whether the scroll is
  // scaled by the zoom.
  if (fightKind == 18) {
    edgePlayer_ = 0.5f, edgeOpponent_ = 0.5f;
  } else {
    edgePlayer_ = 1.0f, edgeOpponent_ = 0.0f;
  }
  return true;
}

void StageView::BuildLayers() {
  display_.Setup(*scene_);
  for (const auto& layer : scene_->Layers()) {
    if (layer->Root()) layer->Root()->transform()->SetParent(root_->transform(), false);
  }
  // Lower z is nearer the camera, so a last layer at depth 5 puts the fighters layer at 2, in
  // front of it. back() relies on Setup having refused a scene without layers.
  fightersLayer_ = std::make_unique<SceneLayer>(scene_->Layers().back()->Depth() - 3);
  fightersLayer_->Root()->transform()->SetParent(root_->transform(), false);
  SyncFightersLayer();
}

void StageView::BuildMarkers() {
  for (int i = 0; i < 2; ++i) {
    Ref<engine::GameObject> object = engine::GameObject::Create(sn::kMarker, root_->transform());
    auto renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->set_flipY(true);
    renderer->set_sprite(SharedSprite(sn::kMarkerFolder, sn::kMarkerSprite));
    // The sprite must be set before this, as the scale is worked out from it. The negative y
    // scale, flipY, the root's flip and the camera's flip make four, so the marker ends upright.
    const float k = ScenePixelScale(renderer->sprite());
    object->transform()->set_localScale(Vector3(0.5f * k, -0.5f * k, 1.0f));
    (i == 0 ? marker1_ : marker2_) = renderer;
  }
  blinkCounter_ = 0;
  marker2_->gameObject()->SetActive(false);
}

void StageView::BuildEffectHolder() {
  effectObject_ = engine::GameObject::Create(sn::kEffectObject);
  effectObject_->AddComponent<FrameAnimator>();
  effectObject_->transform()->set_localScale(Vector3(0.7f, 1.0f, 1.0f));
  effectHolder_ = engine::GameObject::Create(sn::kEffectHolder);
  Ref<engine::Transform> display = display_.GetRoot()->transform();
  // The holder takes the display root's local place and scale, so effect positions are read with
  // the same offset and scale. Parenting with false keeps these local values.
  effectHolder_->transform()->set_localPosition(display->localPosition());
  effectHolder_->transform()->set_localScale(display->localScale());
  effectHolder_->transform()->SetParent(fightersLayer_->Root()->transform(), false);
  effectObject_->transform()->SetParent(effectHolder_->transform(), false);
}

void StageView::Tick() {
  if (scene_ == nullptr) return;
  for (const auto& layer : scene_->Layers()) layer->Tick();
  display_.Tick();
  // Runs last so that it copies the fight layer after this tick's changes.
  SyncFightersLayer();
}

// Copies scale, x and y from the fight layer but keeps its own depth in z. Frame does not call
// this, so a new zoom or scroll reaches the fighters layer at the next Tick.
void StageView::SyncFightersLayer() {
  if (!fightersLayer_ || scene_ == nullptr || scene_->FightLayer() == nullptr) return;
  Ref<engine::Transform> fight = scene_->FightLayer()->Root()->transform();
  Ref<engine::Transform> own = fightersLayer_->Root()->transform();
  own->set_localScale(fight->localScale());
  const Vector3 p = fight->localPosition();
  own->set_localPosition(Vector3(p.x, p.y, static_cast<float>(fightersLayer_->Depth())));
  fightersLayer_->Tick();
}

void StageView::FrameCamera(engine::Camera& camera) const {
  if (scene_ == nullptr) return;
  camera.set_orthographic(true);
  camera.set_orthographicSize(scene_->height * 0.5f);
  camera.set_nearClipPlane(0.3f);
  camera.set_farClipPlane(kCameraDistance * 2.0f);
  camera.set_clearFlags(engine::CameraClearFlags::SolidColor);
  camera.set_backgroundColor(kCameraBackground);
  camera.transform()->set_position(Vector3(0.0f, 0.0f, -kCameraDistance));
  // The stage is laid out with y growing downward (its root flips the layers' y-up content
  // back, the fighter display flips again for the simulation's y-down bodies): the camera
  // draws world y downward.
  const float height = static_cast<float>(engine::Screen::height());
  const float aspect = height > 0.0f ? static_cast<float>(engine::Screen::width()) / height : 1.0f;
  // Read back from the camera, so the clip planes and the orthographic size must be set above
  // first. The aspect is fixed into the matrix here: a changed screen size needs another call.
  const float n = camera.nearClipPlane(), f = camera.farClipPlane();
  engine::Matrix4x4 projection;
  projection.m00 = 1.0f / (camera.orthographicSize() * aspect);
  projection.m11 = -1.0f / camera.orthographicSize();
  projection.m22 = -2.0f / (f - n);
  projection.m23 = -(f + n) / (f - n);
  projection.m33 = 1.0f;
  camera.set_projectionMatrix(projection);
}

// Zooms out so that the gap between the fighters plus 300 units fits the visible width, and never
// zooms in past 1. With 1280 visible, a scaled gap of 1300 gives 1280 / 1600 = 0.8.
float StageView::AutoZoom() const {
  return std::min(visibleWidth_ / (display_.GetPair().Distance() * display_.BodyScale() + 300.0f), 1.0f);
}

void StageView::FitToArena(float simLeft, float simWidth) {
  display_.FitToArena(simLeft, simWidth);
  if (!effectHolder_) return;
  Ref<engine::Transform> display = display_.GetRoot()->transform();
  effectHolder_->transform()->set_localPosition(display->localPosition());
  effectHolder_->transform()->set_localScale(display->localScale());
}

// h is half the shown width, d a fighter's offset from the view's centre and f its share. The
// result moves the view by the amount the fighter passes the edge, tolerance included: h = 640, d
// = 650, a tolerance of 20 and f = 1 give -30, and d = -650 gives +30.
float StageView::EdgePush(float h, float d, float f) const {
  const float t = FightCameraSection::Instance().EdgeTolerance;
  if (h < std::fabs(d) + t) return (d > 0.0f ? -1.0f : 1.0f) * (std::fabs(d) - h + t) * f;
  return 0.0f;
}

StageView::Framing StageView::Frame(const Point3& c, const Point3& p, const Point3& o,
                                    float requested) {
  if (scene_ == nullptr) return {cameraX_, zoom_};
  const FightCameraSection& settings = FightCameraSection::Instance();
  const float W = scene_->width;
  const float V = visibleWidth_;
  // Zero when the target c is in the middle of the stage; with W = 1600 and c.x = 900 it is -100.
  float scroll = W * 0.5f - c.x;
  float zoom = requested > 0.0f ? requested : AutoZoom();
  const float k = settings.MinVisibleWidth > 0.0f ? settings.MinVisibleWidth / W : 1.0f;
  // This reduces to V / MinVisibleWidth: with V = 1280 and a setting of 1400 it is about 0.914, at
  // which 1400 units show. Without the setting it is simply minimumZoom_.
  const float zmin = minimumZoom_ / k;
  if (zoom < zmin) {
    zoom = zmin;
    // Holding the zoom at zmin can leave a fighter outside the view, so the scroll makes up for
    // it. Both pushes are measured from the same scroll, before either is added.
    const float hp = EdgePush(V / zmin * 0.5f, scroll + p.x - W * 0.5f, edgePlayer_);
    const float ho = EdgePush(V / zmin * 0.5f, scroll + o.x - W * 0.5f, edgeOpponent_);
    scroll += hp;
    if (edgeOpponent_ > 0.0f) scroll += ho;
  }
  // The lock overrides a requested zoom as well. The wide-screen floor below still applies to a
  // locked zoom.
  zoom = zoomLock_ ? minimumZoom_ : std::max(zoom, minimumZoom_);
  // The framing is worked out for a 16:9 view, but the camera shows the whole of a wider
  // screen: the stage still covers it, the zoom never below what fills the screen and the
  // scroll stopping where the stage's ends meet the screen's edges.
  const float S = std::max(V, shownWidth_);
  if (S > V) zoom = std::max(zoom, S / W);
  if (std::fabs(edgePlayer_) < 1e-10f || std::fabs(edgeOpponent_) < 1e-10f) scroll = scroll * zoom;
  // How far the stage can slide before its end shows: W = 1600, no margin, zoom 1 and S = 1280
  // give 800 - 640 = 160, so the scroll stays within -160 and 160.
  float g = (W - settings.EdgeMargin) * zoom * 0.5f - S * 0.5f;
  if (S > V) g = std::max(g, 0.0f);
  // g can be negative when the margin is large; fabs keeps the lower bound from exceeding the
  // upper one, which std::clamp requires.
  scroll = std::clamp(scroll, -std::fabs(g), std::fabs(g));
  // A layer moves in whole screen pixels: while the camera settles by less than half a pixel
  // the layers stay where they are and the frame is drawn again only where the fighters move.
  const auto toPixel = [this](float offset) {
    return pixelsPerUnit_ > 0.0f ? std::round(offset * pixelsPerUnit_) / pixelsPerUnit_ : offset;
  };
  for (const auto& layer : scene_->Layers()) {
    // Layers that do not zoom shift vertically instead: an offset of 130 at zoom 0.8 moves them by
    // 26. Only the layers get pixel-rounded offsets; the markers and the returned position use the
    // exact scroll.
    if (layer->IsFightLayer() || layer->zooms) {
      layer->SetZoom(zoom);
    } else {
      layer->SetOffsetY(toPixel(verticalOffset_ * (1.0f - zoom)));
    }
    layer->SetOffsetX(toPixel(scroll * layer->parallax));
  }
  zoom_ = zoom;
  scroll_ = scroll;
  const float fightY = scene_->FightLayer()->Root()->transform()->localPosition().y;
  // Twice verticalOffset_ is half the scene height less the floor, so this is the zoomed floor
  // line less 10 units. It needs the fight layer's position after the loop above has updated it.
  const float y = fightY - 2.0f * verticalOffset_ * zoom - 10.0f;
  BlinkMarker(marker1_, scroll - (W * 0.5f - p.x) * zoom, y);
  if (secondMarker_) BlinkMarker(marker2_, scroll - (W * 0.5f - o.x) * zoom, y);
  // Includes the root's x position, so a shake set through SetShakeOffset is part of the returned
  // camera position.
  cameraX_ = scroll + root_->transform()->position().x * zoom;
  return {cameraX_, zoom};
}

void StageView::BlinkMarker(const Ref<engine::SpriteRenderer>& marker, float x, float y) {
  if (!marker) return;
  const int n = SceneSettings::Current().markerBlinkPeriod;
  if (n <= 0) {
    // No period: the marker shows steadily.
    SetAlpha(marker, 1.0f);
  } else {
    // The counter runs from 0 to n inclusive. With n = 30 the alpha is 0.5 at 0, 1 at 15 and 0.5
    // again at 30, then it starts over. Both markers share the counter, and each call advances it.
    if (n < blinkCounter_) blinkCounter_ = 0;
    SetAlpha(marker, engine::Mathf::Sin(engine::Mathf::PI / static_cast<float>(n) *
                                        static_cast<float>(blinkCounter_)) * 0.5f + 0.5f);
  }
  marker->transform()->set_localPosition(Vector3(x, y, -40.0f));
  ++blinkCounter_;
}

void StageView::SetShakeOffset(float x, float y) {
  // Sets the offset outright instead of adding to it, so (0, 0) puts the stage back.
  root_->transform()->set_localPosition(Vector3(x, y, 0.0f));
}

// The first value is the zoomed stage width here, not a camera position as in Frame.
StageView::Framing StageView::ZoomedSceneWidth() const {
  return {scene_ != nullptr ? scene_->width * zoom_ : 0.0f, zoom_};
}

void StageView::SetFightersVisible(bool visible) {
  if (display_.GetRoot()) display_.GetRoot()->SetActive(visible);
  // Uses the renderer's enabled state, while SetSecondMarker uses the object's active state:
  // showing the fighters again does not bring back a second marker that is switched off.
  if (marker1_) marker1_->set_enabled(visible);
  if (marker2_) marker2_->set_enabled(visible);
}

void StageView::SetSecondMarker(bool on) {
  secondMarker_ = on;
  if (marker2_) marker2_->gameObject()->SetActive(on);
  if (on && marker1_) marker1_->set_sprite(SharedSprite(sn::kMarkerFolder, sn::kMarkerSprite2));
}

void StageView::SetLayersVisible(const std::vector<bool>& flags) {
  if (scene_ == nullptr) return;
  scene_->SetLayersVisible(flags);
  const std::size_t n = scene_->Layers().size();
  // One flag beyond the scene's own layers controls the fighters layer: with five layers that is
  // flags[5]. A shorter list leaves it unchanged.
  if (flags.size() > n && fightersLayer_) fightersLayer_->Root()->SetActive(flags[n]);
}

// There is a single effect object, so a new call takes over from an effect still playing. A
// direction whose angle is NaN leaves the effect unturned.
void StageView::PlayEffect(const Point3& position, const Point2& direction,
                           const std::string& name, float frameSeconds, float scale) {
  if (!effectObject_) return;
  const float angle = Geometry2D::AngleToXAxis(direction);
  effectAnimator_ = effectObject_->GetComponent<FrameAnimator>();
  if (effectAnimator_) {
    effectAnimator_->Init(std::string(sn::kEffectPrefix) + name, 1);
    effectAnimator_->SetRepeatCount(1);
    effectAnimator_->SetFrameDuration(frameSeconds);
    effectAnimator_->SetFlag(true);
  }
  Ref<engine::Transform> t = effectObject_->transform();
  t->set_localPosition(Vector3(position.x, position.y, 0.0f));
  t->set_localScale(Vector3(scale, scale, scale));
  t->set_rotation(engine::Quaternion::Euler(0.0f, 0.0f, std::isnan(angle) ? 0.0f : -angle));
  effectObject_->SetActive(true);
}

void StageView::HideEffectWhenDone() {
  if (effectAnimator_ && !effectAnimator_->IsPlaying()) {
    effectObject_->SetActive(false);
    // Dropping the animator makes further calls do nothing until PlayEffect sets it again.
    effectAnimator_ = nullptr;
  }
}

void StageView::SpawnDebris(const Point3& position, const Point3& v, int count) {
  ClearDebris();
  const engine::Color tint = scene_ != nullptr ? scene_->tint : engine::Color(0, 0, 0, 1);
  for (int i = 0; i < count; ++i) {
    // The spread is -4.0 to 3.9 across and -6.0 to 1.9 in y, mostly upward; v.x = 400 gives -2.0
    // to 5.9. The x draw comes before the y draw, and swapping them changes the pattern for a
    // given seed.
    const float vx = v.x / 200.0f + static_cast<float>(random_.Range(-40, 40)) / 10.0f;
    const float vy = v.y / 200.0f + static_cast<float>(random_.Range(-60, 20)) / 10.0f;
    DebrisParticle particle(Point3(vx, vy, 0.0f));
    particle.SetSprite(sn::kDebrisSprite, tint.r, tint.g, tint.b, tint.a);
    particle.SetPosition(position.x, position.y);
    particle.SetScale(0.3f * ScenePixelScale(SharedSprite(sn::kDebrisFolder, sn::kDebrisSprite)));
    particle.SetParent(display_.GetPair().Root());
    debris_.push_back(std::move(particle));
  }
  debrisAge_ = 0;
}

void StageView::StepDebris() {
  if (debris_.empty()) return;
  for (DebrisParticle& particle : debris_) particle.Step();
  // The age is tested before it is raised, so the pieces go on the 92nd call after SpawnDebris,
  // when it reads 91.
  if (debrisAge_ > 90) ClearDebris();
  ++debrisAge_;
}

void StageView::ClearDebris() {
  for (DebrisParticle& particle : debris_) particle.Destroy();
  debris_.clear();
}

void StageView::CreateOverlay() {
  if (overlay_ || !fightersLayer_) return;
  Ref<engine::GameObject> object = engine::GameObject::Create(sn::kOverlay);
  overlay_ = object->AddComponent<engine::SpriteRenderer>();
  overlay_->set_sprite(OverlaySprite());
  overlay_->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  const float w = scene_ != nullptr ? scene_->width : 0.0f;
  const float h = scene_ != nullptr ? scene_->height : 0.0f;
  // The sprite is one unit in size, so a 1600 x 720 scene gets a 2400 x 2160 overlay, with room to
  // spare for zooming out and shaking.
  object->transform()->set_localScale(Vector3(w * 1.5f, h * 3.0f, 0.0f));
  object->transform()->SetParent(fightersLayer_->Root()->transform(), false);
  object->SetActive(false);
}

// The alpha runs from 0 to 255; at 0 the object is deactivated, not just drawn transparent.
void StageView::SetOverlayAlpha(float a) {
  if (!overlay_) return;
  overlay_->set_color(engine::Color(0.0f, 0.0f, 0.0f, a / 255.0f));
  ObjectUtil::SetActiveIfChanged(overlay_->gameObject(), a > 0.0f);
}

void StageView::DestroyOverlay() {
  if (overlay_) ObjectUtil::DestroyAndDeactivate(overlay_->gameObject());
  overlay_ = nullptr;
}

void StageView::CreateBanners(const std::string& name1, const std::string& name2, float x) {
  // Existing banners are kept as they are: DestroyBanners must run before other names can take
  // effect.
  if (!fightersLayer_ || scene_ == nullptr || banner_) return;
  const std::string& suffix = SpriteQuality::Suffix();
  const float quality = SpriteQuality::Scale();
  Ref<engine::GameObject> object = engine::GameObject::CreateWith<engine::RectTransform>(sn::kBanner);
  banner_ = object->AddComponent<engine::SpriteRenderer>();
  banner_->set_sprite(SharedSprite(sn::kBannerFolder, name1 + suffix));
  object->transform()->SetParent(fightersLayer_->Root()->transform(), false);
  object->SetActive(false);
  auto rect = object->GetComponent<engine::RectTransform>();
  if (rect && quality != 1.0f) rect->set_sizeDelta(rect->sizeDelta() * quality);
  const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2(1.0f, 1.0f);
  // A zero size becomes 1, since both are divisors below. They are read after the quality scaling
  // so that the stretch matches the final size.
  const float bw = size.x != 0.0f ? size.x : 1.0f;
  const float bh = size.y != 0.0f ? size.y : 1.0f;
  const float floorLevel = scene_->floor, height = scene_->height;
  object->transform()->set_localPosition(Vector3(0.0f, bh - floorLevel * 0.125f - height * 0.5f, 0.0f));
  object->transform()->set_localScale(Vector3(x / bw, height * 2.0f / bh, 0.0f));
  if (name2.empty()) return;
  Ref<engine::GameObject> inner =
      engine::GameObject::CreateWith<engine::RectTransform>(sn::kBannerInner, object->transform());
  bannerInner_ = inner->AddComponent<engine::SpriteRenderer>();
  bannerInner_->set_sprite(SharedSprite(sn::kBannerFolder, name2 + suffix));
  auto innerRect = inner->GetComponent<engine::RectTransform>();
  if (innerRect && quality != 1.0f) innerRect->set_sizeDelta(innerRect->sizeDelta() * quality);
  inner->transform()->set_localPosition(Vector3(0.0f, bw / 3.0f - floorLevel * 0.125f - height * 0.5f, 0.0f));
  // Cancels the outer banner's stretch, leaving 0.75 on both axes: x = 400 and bw = 200 scale the
  // outer by 2 and the inner by 0.375.
  inner->transform()->set_localScale(
      Vector3(x != 0.0f ? bw * 0.75f / x : 0.0f, height != 0.0f ? bh * 0.75f / (height * 2.0f) : 0.0f, 0.0f));
}

void StageView::ShowBanners(float x, float a) {
  if (!banner_) return;
  banner_->gameObject()->SetActive(true);
  Ref<engine::Transform> t = banner_->transform();
  t->set_localPosition(Vector3(x, t->localPosition().y, 0.0f));
  SetAlpha(banner_, a / 255.0f);
  SetAlpha(bannerInner_, a / 255.0f);
}

void StageView::FadeBanners(float s) {
  if (!banner_) return;
  // The inner banner takes the outer one's value, keeping both in step. Steps of 51 fade a full
  // banner in five calls, and the objects stay active at zero.
  const float a = std::max(0.0f, banner_->color().a - s / 255.0f);
  SetAlpha(banner_, a);
  SetAlpha(bannerInner_, a);
}

void StageView::DestroyBanners() {
  if (!banner_) return;
  if (bannerInner_) ObjectUtil::DestroyAndDeactivate(bannerInner_->gameObject());
  ObjectUtil::DestroyAndDeactivate(banner_->gameObject());
  banner_ = nullptr;
  bannerInner_ = nullptr;
}

void StageView::ShowSideAnimations(const std::string& name, float l, float r, float t) {
  if (scene_ == nullptr || !fightersLayer_) return;
  const float W = scene_->width, F = scene_->floor, H = scene_->height;
  if (sideLeft_ == nullptr) {
    auto left = std::make_unique<SceneObject>(1);
    // Width W / 2 + l centred at l / 2 - W / 4 spans the stage's left end to l, measured from the
    // middle: W = 1600 and l = -200 cover -800 to -200. The right side mirrors this from r to the
    // right end.
    if (left->BuildAnimation(name, sn::kSideFolder, 0, -1, t, W * 0.5f + l, F * 2.0f + 7.0f, 0.0f)) {
      left->SetPosition(l * 0.5f - W * 0.25f, F + 7.0f - H * 0.5f);
      // The layer takes ownership and the returned handle is only borrowed. After a failed build
      // the handle stays null, so the next call tries again.
      sideLeft_ = fightersLayer_->InsertObject(std::move(left));
    } else {
      left->Destroy();
    }
  }
  if (sideRight_ == nullptr) {
    auto right = std::make_unique<SceneObject>(1);
    if (right->BuildAnimation(name, sn::kSideFolder, 0, -1, t, W * 0.5f - r, F * 2.0f + 7.0f, 0.0f)) {
      right->SetPosition(r * 0.5f + W * 0.25f, F + 7.0f - H * 0.5f);
      sideRight_ = fightersLayer_->InsertObject(std::move(right));
    } else {
      right->Destroy();
    }
  }
}

void StageView::RemoveSideAnimations() {
  if (fightersLayer_) {
    fightersLayer_->RemoveObject(sideLeft_);
    fightersLayer_->RemoveObject(sideRight_);
  }
  // The objects belonged to the layer, so the handles must not be kept; null also lets
  // ShowSideAnimations build both sides again.
  sideLeft_ = nullptr;
  sideRight_ = nullptr;
}

const char* StageView::EffectHookA(int value) const {
  (void)value;
  return sn::kEffectHookText;
}
const char* StageView::EffectHookB() const { return sn::kEffectHookText; }

}  // namespace riposte
