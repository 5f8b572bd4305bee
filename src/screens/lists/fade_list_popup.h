#pragma once
// A popup that lists the records of a count list that have a positive count, one entry each,
// in a container under a canvas group. Shown, it is nearly transparent for two short real-time
// waits while its layout settles, then fully opaque at once. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

// One record of the list: the alias of its name and how many there are.
struct FadeListRecord {
  std::string alias;
  std::int32_t count = 0;
};

class FadeListPopup : public engine::MonoBehaviour {
 public:
  // Not 0, so that the layout of the hidden entries is still worked out.
  static constexpr float kHiddenAlpha = 0.001f;
  static constexpr float kRevealWait = 0.01f;
  static constexpr int kRevealWaits = 2;

  const char* TypeName() const override { return "FadeListPopup"; }

  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::RectTransform> container;
  // An entry: its label shows the record's name, its "Count" text the count.
  engine::Ref<engine::GameObject> entryTemplate;

  // Refills the container and starts the reveal anew.
  void Show(const std::vector<FadeListRecord>& records);
  // Stops a running reveal; the alpha stays as it is.
  void StopReveal();
  bool IsRevealing() const;
  std::size_t EntryCount() const { return entries_.size(); }

  // The reveal routine, run on the shared job runner.
  engine::Routine Reveal();

 protected:
  void OnDestroy() override;

 private:
  static engine::Routine RevealOn(engine::Ref<engine::CanvasGroup> group);
  void ClearEntries();

  std::vector<engine::Ref<engine::GameObject>> entries_;
  engine::Routine reveal_;
};

}  // namespace riposte
