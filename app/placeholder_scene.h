#pragma once
#include "platform/engine/behaviour.h"

namespace riposte::app {

// Stands where the loader screen will be: says once that the game is running headless.
class PlaceholderScreen : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "PlaceholderScreen"; }
  void Start() override;
  void Update() override;
  long long frames() const { return frames_; }

 private:
  long long frames_ = 0;
};

inline constexpr const char* kPlaceholderSceneName = "Loader";

void BuildPlaceholderScene();

}  // namespace riposte::app
