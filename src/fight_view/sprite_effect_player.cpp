#include "fight_view/sprite_effect_player.h"

#include <utility>

#include "content/fight/move_events.h"
#include "content/rules/rule_state.h"
#include "base/geometry.h"
#include "base/points.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "ui/images/frame_animator.h"

namespace riposte {

namespace {
bool Matches(const SpriteEffectPlayer::Entry& entry, const std::string& name,
             const SpriteEffectOwner* owner) {
  return entry.owner == owner && (name.empty() || (entry.record && entry.record->name == name));
}
}  // namespace

int SpriteEffectPlayer::TimeDivisor() const {
  const int d = divisor ? divisor() : RuleState::GetTimeDivisor();
  return d < 1 ? 1 : d;
}

SpriteEffectPlayer::SpriteEffectPlayer() : root_(engine::GameObject::Create(kRootName)) {}

SpriteEffectPlayer::~SpriteEffectPlayer() {
  // The owners may be gone already (the fight ends them first): they are not called here. The
  // effect objects go with the root.
  entries_.clear();
  ObjectUtil::DestroyAndDeactivate(root_);
}

void SpriteEffectPlayer::Spawn(SpriteEffectOwner& owner, const SpriteEvent& record) {
  const float facing = owner.Facing();
  owner.SetViewFacing(facing);
  const engine::Vector3 anchor = owner.AnchorPoint(record);

  const float s = record.scaleX;
  const float k = BuildConfig::ContentScale();
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(record.name, root_->transform());
  object->transform()->set_localPosition(anchor);
  object->transform()->set_localScale(engine::Vector3(s * facing * k, -(s * k), 1.0f));

  engine::Ref<FrameAnimator> animator = object->AddComponent<FrameAnimator>();
  const std::string animation = std::string(kAnimationPrefix) + record.spriteName;
  // The sprite name comes from data: it must stay inside the effects folder.
  bool loaded = false;
  if (!FileUtils::IsPlainFileName(record.spriteName)) {
    Log::Error("Sprite effect animation name refused: " + record.spriteName);
  } else if (!(loaded = animator->Init(animation, kAnimatorKind))) {
    Log::Info("Sprite effect animation not found: " + animation);
  }
  // One pass; the duration is given in sixtieths of a second. Without frames nothing plays,
  // so the effect goes on the next tick instead of staying for ever.
  animator->SetRepeatCount(1);
  animator->SetFrameDuration(static_cast<float>(record.anchorNumber) / 60.0f);
  if (!loaded) {
    animator->SetPlaying(false);
  } else if (record.firstFlag) {
    animator->PlayBackward();
  } else {
    animator->PlayForward();
  }

  entries_.push_back(Entry{&record, object, &owner, animator, false});
  owner.OnEffectAdded(object);
}

void SpriteEffectPlayer::Follow(const Entry& entry) {
  const float facing = entry.owner->Facing();
  const engine::Ref<engine::Transform> t = entry.object->transform();
  const engine::Vector3 scale = t->localScale();
  t->set_localScale({BuildConfig::ContentScale() * facing * entry.record->scaleX, scale.y, scale.z});
  t->set_localPosition(entry.owner->AnchorPoint(*entry.record));
  const engine::Vector2 d = entry.owner->PairDirection(*entry.record);
  if (d.x == 0.0f && d.y == 0.0f) return;
  const float angle = Geometry2D::AngleToXAxis(Point2(d.x * facing, d.y * facing));
  t->set_localEulerAngles({0.0f, 0.0f, angle});
}

void SpriteEffectPlayer::Tick() {
  const float step = (1.0f / static_cast<float>(TimeDivisor())) * kTickSeconds;
  size_t i = 0;
  while (i < entries_.size()) {
    Entry& entry = entries_[i];
    if (entry.animator && entry.object && entry.animator->IsPlaying()) {
      if (entry.record->anchorFlag && !entry.finished && entry.owner != nullptr) Follow(entry);
      entry.animator->Advance(step);
      ++i;
    } else {
      // This very entry goes (an earlier effect of the same name may still be playing); the
      // next one has moved into its place.
      RemoveAt(i);
    }
  }
}

bool SpriteEffectPlayer::Remove(const std::string& name, const SpriteEffectOwner* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!Matches(entries_[i], name, owner)) continue;
    RemoveAt(i);
    return true;
  }
  return false;
}

bool SpriteEffectPlayer::MarkFinished(const std::string& name, const SpriteEffectOwner* owner) {
  for (Entry& entry : entries_) {
    if (!Matches(entry, name, owner)) continue;
    entry.finished = true;
    return true;
  }
  return false;
}

void SpriteEffectPlayer::Clear() {
  while (!entries_.empty()) RemoveAt(0);
}

bool SpriteEffectPlayer::Remove(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  return Remove(record.name, owner);
}

bool SpriteEffectPlayer::MarkFinished(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  return MarkFinished(record.name, owner);
}

void SpriteEffectPlayer::RemoveAt(size_t index) {
  Entry entry = std::move(entries_[index]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  ObjectUtil::DestroyAndDeactivate(entry.object);
  if (entry.owner != nullptr) entry.owner->OnEffectRemoved(entry.object);
}

}  // namespace riposte
