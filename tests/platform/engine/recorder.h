#pragma once
// A behaviour that writes every callback it receives into a shared list ("id.Callback"),
// and can run a test's hook inside any of them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"

namespace engine::testing {

using CallLog = std::vector<std::string>;

class Recorder : public MonoBehaviour {
 public:
  using Hook = std::function<void(Recorder&, std::string_view callback)>;

  Recorder(CallLog* log, std::string id) : log_(log), id_(std::move(id)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
  }
  void OnApplicationFocus(bool focused) override {
    Note(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
  }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  Hook hook;
  // A field a builder sets before Awake ("set in the scene").
  int value = 0;
  const std::string& id() const { return id_; }

 private:
  void Note(std::string_view callback) {
    if (log_) log_->push_back(id_ + "." + std::string(callback));
    if (hook) hook(*this, callback);
  }
  CallLog* log_;
  std::string id_;
};

// Keeps only the entries for these callbacks (drops Update/LateUpdate noise).
inline CallLog Without(const CallLog& log, std::vector<std::string_view> callbacks) {
  CallLog out;
  for (const auto& entry : log) {
    bool drop = false;
    for (auto c : callbacks) {
      if (entry.size() > c.size() && entry.compare(entry.size() - c.size(), c.size(), c) == 0 &&
          entry[entry.size() - c.size() - 1] == '.') {
        drop = true;
      }
    }
    if (!drop) out.push_back(entry);
  }
  return out;
}

}  // namespace engine::testing
