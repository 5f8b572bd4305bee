#pragma once
// The particle system, as state: nothing is simulated. Play, stop and emit calls are kept
// (and counted) so that tests can see what the game asked for.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
  };

  ParticleSystem() = default;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  // withChildren: the same call on every particle system below this object too.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (up to maxParticles alive), playing or not.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return isPlaying() && emission_.enabled; }
  // Particles alive: what Emit added since the last Clear (or clearing Stop).
  int particleCount() const { return particle_count_; }

  // How often each was asked for, and every particle Emit added.
  int playCount() const { return play_count_; }
  int stopCount() const { return stop_count_; }
  int emittedCount() const { return emitted_count_; }
  // "playing particles=<n>" (or paused / stopped).
  std::string DumpState() const override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForEach(bool withChildren, F&& f);
  template <class F>
  static void WalkSystems(GameObject* go, F& f);

  MainModule main_;
  EmissionModule emission_;
  State state_ = State::Stopped;
  int particle_count_ = 0;
  int play_count_ = 0;
  int stop_count_ = 0;
  int emitted_count_ = 0;

 public:
  // stepping by hand: the simulated time is kept (nothing moves); restart starts it again at t.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  float simulatedTime() const { return simulated_time_; }
  int simulateCount() const { return simulate_count_; }

 private:
  float simulated_time_ = 0.0f;
  int simulate_count_ = 0;
};

}  // namespace engine
