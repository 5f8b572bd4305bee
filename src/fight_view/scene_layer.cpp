/*
 * Builds decorations of three kinds (0 still sprite, 1 frame animation, 2 particles) and steps
 * them inside a layer. An object is built first and then handed to a layer, because placing it
 * needs the transform that building creates. The layer owns its members and gives later ones a
 * lower z from a running cursor. A tick runs Update on the members, which moves them and reports
 * cycle ends and wraps to OnCycleOrWrap, where children are hidden or restarted. Parent and child
 * links are raw pointers between members, so an object must be unlinked before it is freed.
 */
#include "fight_view/scene_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/rules/rule_state.h"
#include "data/xml_utils.h"
#include "fight_view/internal/scene_names.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/mathf.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/frame_animator.h"
#include "ui/images/material_cache.h"
#include "ui/images/sprite_cache.h"

namespace riposte {

namespace sn = scene_names;
using engine::Ref;
using engine::Vector3;

namespace {

// Unlike plain fmod, a negative value is lifted into the range: -30 with range 100 gives 70. The
// range must be positive, as a zero range makes fmod return NaN.
float FloatMod(float value, float range) {
  float r = std::fmod(value, range);
  if (r < 0.0f) r += range;
  return r;
}

// x rounded to `decimals` places, midpoints away from zero.
float RoundAway(float value, int decimals) {
  // The scaling runs in double so that float error does not shift a midpoint: 1.125 at two
  // decimals becomes 112.5, then 113, then 1.13, and -1.125 gives -1.13.
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
}

}  // namespace

// Zero or negative pixels per unit also fall back to 1, so the factor is always positive.
float ScenePixelScale(const Ref<engine::Sprite>& sprite) {
  const float ppu = sprite ? sprite->pixelsPerUnit() : 1.0f;
  return ppu > 0.0f ? ppu : 1.0f;
}

// The overshoot is kept: with a range of 0 to 100, 103 becomes 3 and -2 becomes 98. One width is
// moved per call, so 250 becomes 150 and needs another call. A value exactly on a bound does not
// wrap, and wrapped is left untouched when the answer is false.
bool WrapRange::TryWrap(float value, float& wrapped) const {
  if (!enabled) return false;
  if (value > max) {
    wrapped = value + (min - max);
    return true;
  }
  if (value < min) {
    wrapped = value + (max - min);
    return true;
  }
  return false;
}

float SpriteQuality::Scale() { return ui::SpriteCache::SecondaryScale(); }
const std::string& SpriteQuality::Suffix() { return ui::SpriteCache::SecondarySuffix(); }

SceneObject::SceneObject(int kind) : kind_(kind) {}

SceneObject::SceneObject(int kind, const pugi::xml_node& element) : kind_(kind) {
  restartOnCycle_ = XmlUtils::ParseBool(element.attribute(sn::kRestartOnCycle), false);
  restartOnWrap_ = XmlUtils::ParseBool(element.attribute(sn::kRestartOnWrap), false);
  hideDuringPause_ = XmlUtils::ParseBool(element.attribute(sn::kHideInPause), false);
}

// Works for kind 0 alone. When the sprite is not found, the game object stays null, and that is
// how SceneLayer::AddObject recognises an object to drop.
void SceneObject::BuildSprite(const std::string& folder, const std::string& name,
                              const std::string& sheetName, const SheetEntry* entry, float w,
                              float h) {
  if (kind_ != 0) return;
  Ref<engine::Sprite> sprite = ui::SpriteCache::Find(folder, name, sheetName, false);
  if (!sprite) {
    Log::InfoFormat("scene: no sprite {0}", name);
    return;
  }
  gameObject_ = engine::GameObject::Create(name);
  renderer_ = gameObject_->AddComponent<engine::SpriteRenderer>();
  Ref<engine::RectTransform> rect = gameObject_->AddComponent<engine::RectTransform>();
  const float quality = SpriteQuality::Scale();
  if (rect && quality != 1.0f) rect->set_sizeDelta(rect->sizeDelta() * quality);
  renderer_->set_sprite(sprite);
  renderer_->set_sharedMaterial(MaterialCache::Instance().ViewMaterial(renderer_->sharedMaterial(), sprite));
  renderer_->set_drawMode(engine::SpriteDrawMode::Sliced);

  float fw = sprite->rect().width;
  float fh = sprite->rect().height;
  pivotX_ = 0.0f, pivotY_ = 0.0f;
  bool rotated = false;
  // A rotated entry lies on its side in the sheet, so the rect's width and height trade places
  // before they are compared with the entry's size. The offsets are kept in the pivot fields
  // because Update rewrites the position and must add them again.
  if (entry != nullptr) {
    rotated = entry->rotated != 0;
    pivotX_ = entry->offsetX, pivotY_ = entry->offsetY;
    fw = std::max(rotated ? sprite->rect().height : sprite->rect().width, entry->sizeX);
    fh = std::max(rotated ? sprite->rect().width : sprite->rect().height, entry->sizeY);
  }
  Ref<engine::Transform> t = gameObject_->transform();
  t->set_localPosition(Vector3(pivotX_, pivotY_, t->localPosition().z));
  // A sprite 100 pixels wide at 100 pixels per unit covers one unit, so a wanted width of 200
  // gives 200 / 100 * 100 = 200. A zero extent gives scale 0 instead of a division by zero.
  const float k = ScenePixelScale(sprite);
  float sx = fw != 0.0f ? w / fw * k : 0.0f;
  float sy = fh != 0.0f ? h / fh * k : 0.0f;
  // After the quarter turn the local x axis runs along the scene's y, so the two scales must
  // change places as well.
  if (rotated) {
    t->Rotate(0.0f, 0.0f, 90.0f);
    std::swap(sx, sy);
  }
  t->set_localScale(Vector3(sx, sy, 1.0f));
}

bool SceneObject::BuildAnimation(const std::string& name, const std::string& folder, int first,
                                 int last, float ticksPerFrame, float w, float h,
                                 float startPercent) {
  if (kind_ != 1) return false;
  gameObject_ = engine::GameObject::Create(name);
  animator_ = gameObject_->AddComponent<FrameAnimator>();
  // Frames the sprite cache kept from before an unload or engine reset are gone: no animation.
  if (!animator_ || !animator_->Init(folder + name, 2) || animator_->GetFrames().empty() ||
      !animator_->GetFrames().front()) {
    Log::InfoFormat("scene: no animation {0}{1}", folder, name);
    return false;
  }
  // The frames advance through Update alone, which keeps the animation in view time.
  animator_->SetAutoUpdate(false);
  animator_->SetRange(first, last);
  animator_->PlayForward();
  // The animator counts in seconds, the scene in ticks: 3 ticks per frame become 0.05 s.
  animator_->SetFrameDuration(ticksPerFrame / 60.0f);
  // The offset is just stored here; the first Update seeks to it.
  SetStartOffset(startPercent);
  // Counted in ticks: a range length of 10 at 3 ticks per frame gives 31.
  cycleLength_ = static_cast<float>(animator_->RangeLength()) * ticksPerFrame + 1.0f;
  const engine::Rect rect = animator_->GetFrames().front()->rect();
  const float sx = rect.width != 0.0f ? RoundAway(w / rect.width, 4) : 0.0f;
  const float sy = rect.height != 0.0f ? RoundAway(h / rect.height, 4) : 0.0f;
  gameObject_->transform()->set_localScale(Vector3(sx, sy, 1.0f));
  return true;
}

// Always answers true: when the prefab is absent or carries no particle system, an empty system
// under a marked name takes its place. The own game object stays null, so a layer must take the
// result through AddParticleObject or InsertObject, since AddObject would drop it.
bool SceneObject::BuildParticles(const std::string& path, float x, float y) {
  Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(path);
  Ref<engine::GameObject> instance;
  if (prefab) {
    instance = engine::Object::Instantiate(prefab);
    if (instance) particles_ = instance->GetComponent<engine::ParticleSystem>();
    // Paused so that it does not run by itself; Update simulates it by hand.
    if (particles_) particles_->Pause();
  }
  if (!particles_) {
    if (!prefab) Log::ErrorFormat("scene: no particles {0}", path);
    if (instance) ObjectUtil::DestroyAndDeactivate(instance);
    instance = engine::GameObject::Create(std::string(sn::kMissingParticlePrefix) + path);
    particles_ = instance->AddComponent<engine::ParticleSystem>();
  }
  instance->transform()->set_localPosition(Vector3(x, y, -0.1f));
  return true;
}

// Modes outside 0 to 2 are clamped before the cast. An animation has no renderer of its own here,
// so the mode goes to the child that shows its frames.
void SceneObject::SetDrawMode(int mode) {
  const auto m = static_cast<engine::SpriteDrawMode>(std::clamp(mode, 0, 2));
  if (renderer_) renderer_->set_drawMode(m);
  if (animator_ && animator_->GetFrameChild()) {
    if (auto r = animator_->GetFrameChild()->GetComponent<engine::SpriteRenderer>()) {
      r->set_drawMode(m);
    }
  }
}

// Turns a percentage into a fraction of the animation, with negative values counted back from the
// end: 130 gives 0.3, -25 gives 0.75 and -100 gives 1.
void SceneObject::SetStartOffset(float percent) {
  float p = 0.0f;
  if (percent > 0.0f) {
    p = FloatMod(percent, 100.0f);
  } else if (percent < 0.0f) {
    p = 100.0f - FloatMod(-percent, 100.0f);
  }
  startOffset_ = p / 100.0f;
}

bool SceneObject::AddXKey(float d, float v, float c) { return x_.AddKey(d, v, c); }
bool SceneObject::AddYKey(float d, float v, float c) { return y_.AddKey(d, v, c); }
bool SceneObject::AddRotationKey(float d, float v, float c) { return rotation_.AddKey(d, v, c); }
bool SceneObject::AddAlphaKey(float d, float v, float c) {
  return alpha_.AddKey(d, std::clamp(v, 0.0f, 100.0f), c);
}

// The child is not owned. One that belongs to another parent is moved with a logged error, so that
// it does not stay in two lists. From here on Update skips the child until Restart clears its
// hidden flag.
void SceneObject::AddChild(SceneObject* child) {
  if (child == nullptr) return;
  children_.push_back(child);
  if (child->parent_ != nullptr && child->parent_ != this) {
    Log::Error("scene: a child object already has a parent");
    auto& old = child->parent_->children_;
    old.erase(std::remove(old.begin(), old.end(), child), old.end());
  }
  child->parent_ = this;
  child->hiddenAsChild_ = true;
}

void SceneObject::SetVisible(bool visible) {
  // Called on every update: unchanged objects get no activation calls.
  if (renderer_) ObjectUtil::SetActiveIfChanged(renderer_->gameObject(), visible);
  ObjectUtil::SetActiveIfChanged(gameObject_, visible);
  if (particles_) ObjectUtil::SetActiveIfChanged(particles_->gameObject(), visible);
}

// The flag also freezes the object's drift, tracks and cycle, because Update returns at once while
// it is set.
void SceneObject::Hide() {
  hiddenAsChild_ = true;
  if (animator_) animator_->Stop();
  SetVisible(false);
}

// Resets the cycle and pause counters, while position, tracks and animator carry on from where
// they stopped.
void SceneObject::Restart() {
  cycleElapsed_ = 0.0f;
  pauseElapsed_ = 0.0f;
  hiddenAsChild_ = false;
  SetVisible(true);
}

void SceneObject::RestartChildren() {
  for (SceneObject* child : children_) child->Restart();
}

// Example with a cycle of 31, a pause of 10 and steps of 1: at 30.5 elapsed the step ends the
// cycle, 0.5 is returned to play and 0.5 goes to the pause. Later steps return 0 until the pause
// count reaches 10.5; then both counters reset and the extra 0.5 is played in the new cycle.
float SceneObject::StepCycle(float frames) {
  const float L = cycleLength_;
  const float P = pauseLength_;
  // Without a positive cycle there is nothing to keep: play what was asked.
  if (!(L + P > 0.0f)) return frames;
  float f = frames;
  for (int guard = 0; guard < 1000; ++guard) {
    // Whole periods are dropped from a long step, so they raise no cycle end. The guard above
    // keeps the divisor positive.
    const float c = FloatMod(f, L + P);
    if (std::fabs(pauseElapsed_) < 1e-10f) {
      float e = cycleElapsed_ + c;
      // Fires just on the step that crosses the end, so one cycle reports its end once.
      if (cycleElapsed_ < L && e >= L) {
        OnCycleOrWrap(false, true);
        e = cycleElapsed_ + c;
      }
      cycleElapsed_ = e;
      if (e < L) return c;
      pauseElapsed_ += e - L;
      if (pauseElapsed_ < P) return L - (e - c) - 1e-10f;
      f = pauseElapsed_ - P;
    } else {
      pauseElapsed_ += c;
      if (pauseElapsed_ < P) return 0.0f;
      f = pauseElapsed_ - P;
    }
    cycleElapsed_ = 0.0f;
    pauseElapsed_ = 0.0f;
  }
  return 0.0f;
}

// An object with a parent hides itself at its own cycle end or wrap, so it plays once per restart
// by that parent. An object without a parent keeps looping.
void SceneObject::OnCycleOrWrap(bool wrapped, bool cycleEnd) {
  if (parent_ != nullptr) Hide();
  if ((restartOnCycle_ && cycleEnd) || (restartOnWrap_ && wrapped)) RestartChildren();
}

void SceneObject::Update(float frames) {
  if (hiddenAsChild_) return;
  // Uses the pause count left by the previous update, so hiding takes effect one update after the
  // pause begins.
  SetVisible(!(pauseElapsed_ > 0.0f && hideDuringPause_));
  const float s = frames * kTickSeconds;
  // Done on the first visible update, not while building. At one full tick the 150 double steps
  // run the particles about 5 seconds ahead, so they do not start from an empty system.
  if (pendingStart_) {
    if (kind_ == 1 && animator_) animator_->Seek(startOffset_);
    if (kind_ == 2 && particles_) {
      for (int i = 0; i < 150; ++i) particles_->Simulate(std::max(0.0f, 2.0f * s), true, false, false);
    }
    pendingStart_ = false;
  }
  // Particles leave here: drift, tracks and wraps do not apply to them.
  if (kind_ == 2) {
    if (particles_ && s > 0.0f) particles_->Simulate(s, true, false, false);
    return;
  }
  if (kind_ == 1 && animator_) {
    const float p = StepCycle(frames);
    if (p > 0.0f) {
      animator_->Advance(p * kTickSeconds);
    } else if (pauseElapsed_ > 0.0f) {
      animator_->Stop();
    }
  }
  // The velocity is added whole per update and not scaled by frames: 1.5 moves 90 units in 60
  // updates, whatever the time divisor.
  baseX_ += velocityX_;
  x_.Advance(s);
  const float vx = x_.Value();
  baseY_ += velocityY_;
  y_.Advance(s);
  const float vy = y_.Value();
  if (gameObject_) {
    Ref<engine::Transform> t = gameObject_->transform();
    // The track values and the pivot are added for display and never stored in the base, so they
    // neither pile up nor trigger a wrap.
    t->set_localPosition(
        Vector3(baseX_ + vx + pivotX_, baseY_ + vy + pivotY_, t->localPosition().z));
    // Replaces the whole rotation, hence the base rotation is added again. Without keys the
    // rotation set while building stays.
    if (rotation_.HasKeys()) {
      rotation_.Advance(s);
      t->set_rotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation_.Value() + baseRotation_));
    }
  }
  // The renderer is set by BuildSprite alone, so alpha keys affect still sprites. The track runs
  // from 0 to 100, the colour from 0 to 1.
  if (alpha_.HasKeys() && renderer_) {
    alpha_.Advance(s);
    engine::Color color = renderer_->color();
    color.a = alpha_.Value() / 100.0f;
    renderer_->set_color(color);
  }
  float wrapped = 0.0f;
  // The wrapped base is shown from the next update, as the transform is already set. At most one
  // wrap is handled per update, and x goes before y.
  if (xWrap_.TryWrap(baseX_, wrapped)) {
    baseX_ = wrapped;
    OnCycleOrWrap(true, false);
    return;
  }
  if (yWrap_.TryWrap(baseY_, wrapped)) {
    baseY_ = wrapped;
    OnCycleOrWrap(true, false);
  }
}

Ref<engine::Transform> SceneObject::LayerTransform() const {
  if (kind_ == 2 && particles_) return particles_->transform();
  return gameObject_ ? gameObject_->transform() : nullptr;
}

// Links go first, because the caller may free this object right afterwards: children move up to
// the parent, or become parentless, and the parent forgets this object. Clearing the references
// then keeps later calls from using destroyed engine objects.
void SceneObject::Destroy() {
  for (SceneObject* child : children_) {
    child->parent_ = parent_;
    if (parent_ != nullptr) parent_->children_.push_back(child);
  }
  children_.clear();
  if (parent_ != nullptr) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
  }
  ObjectUtil::DestroyAndDeactivate(gameObject_);
  if (particles_) ObjectUtil::DestroyAndDeactivate(particles_->gameObject());
  if (animator_) ObjectUtil::DestroyAndDeactivate(animator_->gameObject());
  if (renderer_) ObjectUtil::DestroyAndDeactivate(renderer_->gameObject());
  gameObject_ = nullptr;
  particles_ = nullptr;
  animator_ = nullptr;
  renderer_ = nullptr;
}

SceneLayer::SceneLayer(int depth) : depth_(depth) {
  root_ = engine::GameObject::Create(sn::kLayerRoot);
  root_->transform()->set_localPosition(Vector3(0.0f, 0.0f, static_cast<float>(depth)));
  root_->transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}

SceneLayer::~SceneLayer() = default;

// The members stay in the list and are freed together with the layer.
void SceneLayer::Destroy() { ObjectUtil::DestroyAndDeactivate(root_); }

void SceneLayer::AttachObject(const Ref<engine::GameObject>& object) {
  if (!object || !root_) return;
  Ref<engine::Transform> t = object->transform();
  t->SetParent(root_->transform(), false);
  Vector3 p = t->localPosition();
  t->set_localPosition(Vector3(p.x, p.y, cursor_));
  cursor_ -= kDepthStep;
}

// The cursor moves on even when there is no transform, so a member's depth depends on its place in
// the order and not on whether earlier ones could be built.
void SceneLayer::Place(SceneObject& object) {
  Ref<engine::Transform> t = object.LayerTransform();
  if (t && root_) {
    t->SetParent(root_->transform(), false);
    Vector3 p = t->localPosition();
    t->set_localPosition(Vector3(p.x, p.y, cursor_));
  }
  cursor_ -= kDepthStep;
}

SceneObject* SceneLayer::AddObject(std::unique_ptr<SceneObject> object) {
  if (!object || !object->GetGameObject()) return nullptr;
  return InsertObject(std::move(object));
}

SceneObject* SceneLayer::InsertObject(std::unique_ptr<SceneObject> object) {
  if (!object) return nullptr;
  SceneObject* raw = object.get();
  members_.push_back(std::move(object));
  Place(*raw);
  return raw;
}

// The cursor steps before and after placing: from 0 the particles land at about -0.05 and the next
// object at about -0.1, which leaves a gap on both sides.
SceneObject* SceneLayer::AddParticleObject(std::unique_ptr<SceneObject> object) {
  if (!object) return nullptr;
  SceneObject* raw = object.get();
  members_.push_back(std::move(object));
  cursor_ -= kParticleStep;
  Ref<engine::Transform> t = raw->LayerTransform();
  if (t && root_) {
    t->SetParent(root_->transform(), false);
    Vector3 p = t->localPosition();
    t->set_localPosition(Vector3(p.x, p.y, cursor_));
  }
  cursor_ -= kParticleStep;
  return raw;
}

// Destroy must come before erase, since erasing frees the object. An object that is not a member
// is destroyed too, but its memory stays with its owner.
void SceneLayer::RemoveObject(SceneObject* object) {
  if (object == nullptr) return;
  for (auto it = members_.begin(); it != members_.end(); ++it) {
    if (it->get() == object) {
      object->Destroy();
      members_.erase(it);
      return;
    }
  }
  object->Destroy();
}

// A divisor of 2 gives half a tick, and zero or less counts as 1.
void SceneLayer::Tick() {
  const int divisor = RuleState::GetTimeDivisor();
  TickWith(1.0f / static_cast<float>(divisor > 0 ? divisor : 1));
}

void SceneLayer::TickWith(float frames) {
  // Index walk: an update may restart or hide others but never adds members.
  for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->Update(frames);
}

// The z scale stays 1 so that zooming does not stretch the depth steps between members.
void SceneLayer::SetZoom(float zoom) {
  if (root_) root_->transform()->set_localScale(Vector3(zoom, zoom, 1.0f));
}

float SceneLayer::RoundOffset(float value) { return RoundAway(value, 2); }

// The other coordinates are read back and kept; z holds the layer's depth.
void SceneLayer::SetOffsetX(float value) {
  if (!root_) return;
  Vector3 p = root_->transform()->localPosition();
  root_->transform()->set_localPosition(Vector3(RoundOffset(value), p.y, p.z));
}

void SceneLayer::SetOffsetY(float value) {
  if (!root_) return;
  Vector3 p = root_->transform()->localPosition();
  root_->transform()->set_localPosition(Vector3(p.x, RoundOffset(value), p.z));
}

}  // namespace riposte
