#include "fight_view/sprite_effect_player.h"

#include <utility>

namespace riposte {

namespace {
SpriteEffectPlayer::DivisorSource& Divisor() {
  static SpriteEffectPlayer::DivisorSource source;
  return source;
}
}  // namespace

void SpriteEffectPlayer::SetTimeDivisorSource(DivisorSource source) { Divisor() = std::move(source); }

int SpriteEffectPlayer::TimeDivisor() {
  const int d = Divisor() ? Divisor()() : 1;
  return d < 1 ? 1 : d;
}

SpriteEffectPlayer::SpriteEffectPlayer() : root_(engine::GameObject::Create(kRootName)) {}

SpriteEffectPlayer::~SpriteEffectPlayer() = default;

void SpriteEffectPlayer::Spawn(SpriteEffectOwner& owner, const SpriteEvent& record) {
  (void)owner;
  (void)record;
}

void SpriteEffectPlayer::Tick() {}

bool SpriteEffectPlayer::Remove(const std::string& name, const SpriteEffectOwner* owner) {
  (void)name;
  (void)owner;
  return false;
}

bool SpriteEffectPlayer::MarkFinished(const std::string& name, const SpriteEffectOwner* owner) {
  (void)name;
  (void)owner;
  return false;
}

void SpriteEffectPlayer::Clear() { entries_.clear(); }

bool SpriteEffectPlayer::Remove(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  (void)record;
  return Remove(std::string(), owner);
}

bool SpriteEffectPlayer::MarkFinished(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  (void)record;
  return MarkFinished(std::string(), owner);
}

void SpriteEffectPlayer::RemoveAt(size_t index) { (void)index; }

}  // namespace riposte
