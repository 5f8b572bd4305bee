#pragma once
// A full-screen busy overlay with a status text and a progress bar, made on demand from its
// prefab and kept across scene loads until destroyed. The window stack ignores the back key
// while it exists. Main thread.
#include <functional>
#include <string>

#include "generic/event_map_behaviour.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/engine/routine.h"
#include "platform/ui/slider.h"
#include "ui/text/label_alias.h"

namespace riposte {

class LoadingOverlay : public EventMapBehaviour<int> {
 public:
  static constexpr const char* kPrefabPath = "UI/LoadingOverlay";
  static constexpr const char* kObjectName = "LoadingOverlay";
  // Above the windows, below the error overlay.
  static constexpr int kSortingOrder = 30000;

  engine::Ref<LabelAlias> statusLabel;
  engine::Ref<engine::Slider> progressBar;

  static LoadingOverlay& Instance();
  static bool Exists();
  static void Destroy();
  // Registers the built-in prefab when nothing has.
  static void EnsurePrefab();

  std::string GetStatusAlias() const;
  void SetStatusAlias(const std::string& alias);
  std::string GetStatusText() const;
  void SetStatusText(const std::string& text);
  float GetValue() const;
  void SetValue(float value);
  bool IsBarShown() const;
  void SetBarShown(bool shown);
  // Waits the seconds (scaled time), calls the callback, then destroys the overlay; a second
  // call replaces the first.
  void DismissAfter(std::function<void()> callback, float seconds);
  // Fills the bar over the duration, then destroys the overlay.
  void RunTimedProgress(const std::string& statusAlias, float duration);

  std::string DumpState() const override;

 private:
  engine::Coroutine dismissRoutine_;
  bool dismissRunning_ = false;
};

}  // namespace riposte
