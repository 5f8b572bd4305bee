#pragma once
// The overlay shown while the game connects to its server: a dimmed screen over everything but
// the loading overlay, a panel with the connecting text and, in a mode other than 0, a cancel
// button that stops the online client. Turns the input blocker on while shown. Made on first
// use from its prefab (the built-in one unless another is registered) and forgotten when
// destroyed. Main thread.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ConnectingOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "ui/connecting_overlay";
  static constexpr const char* kObjectName = "ConnectingOverlay";
  static constexpr int kCancelStyle = 5;
  // Above the windows and the toasts, below the loading overlay.
  static constexpr int kSortingOrder = 200;

  engine::Ref<LabelAlias> label;
  engine::Ref<WindowButton> cancel;

  static void Show(int mode);
  static void Hide();
  // Null when none was made or it was destroyed.
  static engine::Ref<ConnectingOverlay> Existing();
  // Registers the built-in prefab when nothing has.
  static void EnsurePrefab();

  bool IsShown() const;
  bool CancelShown() const;
  // The connecting text in the player's language.
  std::string text() const;
  // The cancel button's press: the online client stops and the overlay hides.
  void OnCancel();

  void OnDestroy() override;
  std::string DumpState() const override;
};

}  // namespace riposte
