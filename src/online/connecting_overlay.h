#pragma once
// The overlay shown while the game connects to its server: a label and, in a mode other than
// 0, a cancel button that stops the online client. Turns the input blocker on while shown. Made
// on first use (from its prefab when one is registered) and forgotten when destroyed. Main
// thread.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace riposte {

class ConnectingOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "ui/connecting_overlay";
  static constexpr const char* kObjectName = "ConnectingOverlay";
  static constexpr int kCancelStyle = 5;

  static void Show(int mode);
  static void Hide();
  // Null when none was made or it was destroyed.
  static engine::Ref<ConnectingOverlay> Existing();

  bool IsShown() const;
  bool CancelShown() const;
  const std::string& text() const { return text_; }
  // The cancel button's press: the online client stops and the overlay hides.
  void OnCancel();

  void SetParts(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Button>& cancel,
                const engine::Ref<engine::Text>& cancelLabel);
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  engine::Ref<engine::Text> label_;
  engine::Ref<engine::Button> cancel_;
  engine::Ref<engine::Text> cancelLabel_;
  std::string text_;
};

}  // namespace riposte
