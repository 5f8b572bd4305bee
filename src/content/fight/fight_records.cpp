/*
 * Loads fight records from XML and serves a cached anchor's position. The loaders run the base
 * load first, then settle their own values, with a default for each missing attribute. GetFirst
 * and GetSecondAsInt go through Compute; GetAll returns whatever Compute last stored.
 */
#include "content/fight/fight_records.h"

#include <cstdint>

#include "data/xml_ext.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace rn_fight_record = fight_record_names;

void StatFormulaAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  // Set after the base load, so the number and the lasting flag hold whatever that load left in
  // them.
  SetNumber(static_cast<int>(ActionKind::SetNamedValue));
  lasting = true;
}

HitEffectRecord::HitEffectRecord(pugi::xml_node element) : MoveEvent(kKind) {
  Load(element);
  parameters_.startFrame = XmlExt::GetInt(element, rn_fight_record::kStartFrame, 0);
  parameters_.frameCount = XmlExt::GetInt(element, rn_fight_record::kFrameCount, 0);
  for (int i = 0; i < 4; ++i)
    parameters_.values[i] = XmlExt::GetFloat(element, rn_fight_record::kParams[i], 0.0f);
}

QuestFlagCondition::QuestFlagCondition(pugi::xml_node element) : MoveComponent(kCode) {
  LoadBase(element);
  // Only the integer 1 means true: a missing attribute gives true, while 0 or 2 gives false.
  expected_ = XmlExt::GetInt(element, rn_fight_record::kExpected, 1) == 1;
}

CachedBonusRecord::CachedBonusRecord(const CachedBonusRecord& other)
    : BodyAnchor(other), recompute_(other.recompute_) {}

CachedBonusRecord& CachedBonusRecord::operator=(const CachedBonusRecord& other) {
  // Without this return, self-assignment would throw away the cached position.
  if (this == &other) return *this;
  BodyAnchor::operator=(other);
  recompute_ = other.recompute_;
  // A copy takes the settings but not the position, so its next read computes one for its own
  // target.
  cached_ = Point3();
  computed_ = false;
  return *this;
}

void CachedBonusRecord::Load(pugi::xml_node element) {
  BodyAnchor::Load(element);
  recompute_ = XmlExt::GetBool(element, rn_fight_record::kRecompute, false);
}

void CachedBonusRecord::Compute(const CachedBonusTarget& target) {
  // Without the recompute flag the first target's position is kept, even when a later call passes
  // another target.
  if (!recompute_ && computed_) return;
  cached_ = GetPosition(target.Subject());
  computed_ = true;
}

float CachedBonusRecord::GetFirst(const CachedBonusTarget& target) {
  Compute(target);
  return target.GatingFlag() ? cached_.x : 0.0f;
}

int CachedBonusRecord::GetSecondAsInt(const CachedBonusTarget& target) {
  // Runs before the flag test, so a read with the flag down still fixes the cached position.
  Compute(target);
  if (!target.GatingFlag()) return 0;
  // Toward zero; a value outside the integer range (or not a number) saturates instead of
  // being undefined.
  return engine::detail::SaturatingToInt(cached_.y);
}

}  // namespace riposte
