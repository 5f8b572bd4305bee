/*
 * Turns each call into plain changes of a system's state, counters and particle count. Play,
 * Pause, Stop, Clear and Simulate hand a small lambda to ForEach, which applies it to this system
 * alone or to the live systems on its object and below. Emit touches this system only.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Walked in place, not collected: a layer steps its systems every frame. `f` changes only
  // the systems' own numbers, so the hierarchy holds while it runs.
  WalkSystems(game_object(), f);
}

template <class F>
void ParticleSystem::WalkSystems(GameObject* go, F& f) {
  // With a null object nothing is applied, not even to the system that was called.
  if (!go) return;
  for (Component* c : go->components()) {
    if (auto* ps = dynamic_cast<ParticleSystem*>(c); ps && ps->alive()) f(*ps);
  }
  Transform* t = go->transform_ptr();
  for (int i = 0; t && i < t->childCount(); ++i) WalkSystems(t->child_at(i)->game_object(), f);
}

std::string ParticleSystem::DumpState() const {
  const char* state = isPlaying() ? "playing" : isPaused() ? "paused" : "stopped";
  return std::string(state) + " particles=" + FormatNumber(particle_count_, "");
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    ps.state_ = State::Playing;
    ++ps.play_count_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    // A stopped system stays stopped: only a playing one can become paused.
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) {
    ps.state_ = State::Stopped;
    ++ps.stop_count_;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particle_count_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particle_count_ = 0; });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  (void)fixedTimeStep;
  ForEach(withChildren, [t, restart](ParticleSystem& ps) {
    // From 2.0, a call with t = 0.5 gives 0.5 with restart and 2.5 without.
    if (restart) ps.simulated_time_ = 0.0f;
    ps.simulated_time_ += t;
    ++ps.simulate_count_;
    if (ps.state_ != State::Stopped) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // maxParticles can be lowered below the live count through main(); the clamp then adds none
  // instead of a negative number. With 990 of 1000 alive, Emit(25) adds 10, and emitted_count_
  // also grows by 10.
  int room = std::max(main_.maxParticles - particle_count_, 0);
  int added = std::min(count, room);
  particle_count_ += added;
  emitted_count_ += added;
}

}  // namespace engine
