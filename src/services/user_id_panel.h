#pragma once
// Shows one of two objects by the screen's shape (the wide one from just below 16:9 up) and
// writes the player's identifier into its labels: the stored login identifier at once, the
// profile's own once a profile with one exists. Main thread.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

namespace riposte {

class UserIdPanel : public engine::MonoBehaviour {
 public:
  // 909/512: 16:9 screens (1.7777) are wide, 1136 x 640 (1.775) is not.
  static constexpr float kWideRatio = 1.775390625f;
  static constexpr const char* kPrefix = "ID: ";

  const char* TypeName() const override { return "UserIdPanel"; }

  engine::Ref<engine::GameObject> wideObject;
  engine::Ref<engine::GameObject> narrowObject;
  std::vector<engine::Ref<engine::Text>> labels;

  // The wide object when it is active, else the narrow one.
  engine::Ref<engine::GameObject> Current() const;
  // Nothing for a label that is gone; an empty identifier empties the text.
  static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& identifier);
  bool IsFilling() const { return static_cast<bool>(fill_); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fill();
  void SetLabels(const std::string& identifier);

  engine::Routine fill_;
};

}  // namespace riposte
