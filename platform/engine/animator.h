#pragma once
// The animator, as state: no controller graph is evaluated. The state last played and every
// parameter set are kept and read back, so the game's calls and reads line up.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"

namespace engine {

// A controller asset, known by name only.
class RuntimeAnimatorController : public Object {
 public:
  explicit RuntimeAnimatorController(std::string name) : Object(std::move(name)) {}
};

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0.0f;
  float speed = 1.0f;
  // Compares the hash of `name` ("Base Layer.<state>" or "<state>") with the state's.
  bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
 public:
  Animator() = default;

  // The engine's name hash: CRC-32 (IEEE) of the UTF-8 bytes, as a signed int.
  static int StringToHash(std::string_view name);

  Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
  void set_runtimeAnimatorController(const Ref<RuntimeAnimatorController>& c) { controller_ = c; }
  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s; }
  bool applyRootMotion() const { return root_motion_; }
  void set_applyRootMotion(bool v) { root_motion_ = v; }

  // Parameters by name or by hash; unknown ones read as false / 0.
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int id, bool v) { bools_[id] = v; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int id, float v) { floats_[id] = v; }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int id, int v) { ints_[id] = v; }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  // A trigger stays set until reset (no state machine consumes it).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id) { triggers_[id] = true; }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { triggers_[id] = false; }
  bool IsTriggerSet(std::string_view name) const;

  // Makes `stateName` the current state of the layer at the normalised time (a negative time
  // keeps the current one).
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The name last played on the layer ("" before any Play).
  std::string currentStateName(int layer = 0) const;
  // Forgets the states and parameters.
  void Rebind();
  // Advances the current states' normalised time by deltaTime x speed (no clip lengths:
  // one second is one loop).
  void Update(float deltaTime);
  // "state=<layer 0's state>".
  std::string DumpState() const override { return "state=" + currentStateName(0); }

 private:
  struct LayerState {
    std::string name;
    float normalized_time = 0.0f;
  };
  Ref<RuntimeAnimatorController> controller_;
  float speed_ = 1.0f;
  bool root_motion_ = false;
  std::map<int, bool> bools_;
  std::map<int, float> floats_;
  std::map<int, int> ints_;
  std::map<int, bool> triggers_;
  std::map<int, LayerState> layers_;
};

}  // namespace engine
