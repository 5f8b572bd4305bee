#pragma once
// Keys as two events, went down and went up, for every keyboard and mouse key code, plus the
// three per-key queries for callers that poll. One component per process on its own host,
// kept across scene loads. With nobody listening the frame polls nothing.
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace riposte {

class KeyInput : public engine::MonoBehaviour {
 public:
  using KeyHandler = engine::Delegate<void(int)>;

  static constexpr std::string_view kHostName = "KeyInput";
  // Codes 0..329: the keyboard and the mouse buttons, ending before the first joystick button.
  static constexpr int kScannedCodes = 330;

  KeyInput();

  // EnsureCreated, then the singleton.
  static engine::Ref<KeyInput> Instance();
  static void EnsureCreated();
  static bool Exists();

  static bool GetKey(int code);
  static bool GetKeyDown(int code);
  static bool GetKeyUp(int code);

  void add_KeyDown(KeyHandler handler) { KeyDown.Add(std::move(handler)); }
  void remove_KeyDown(const KeyHandler& handler) { KeyDown.Remove(handler); }
  void add_KeyUp(KeyHandler handler) { KeyUp.Add(std::move(handler)); }
  void remove_KeyUp(const KeyHandler& handler) { KeyUp.Remove(handler); }
  // Beyond the do-nothing handler each event starts with.
  bool HasListeners() const { return KeyDown.Count() > 1 || KeyUp.Count() > 1; }

  // Ascending codes; for each, KeyDown first, then KeyUp.
  void Update() override;
  void OnDestroy() override;

  // For tests: destroys the host and forgets the instance.
  static void ResetForTests();

  engine::Event<int> KeyDown;
  engine::Event<int> KeyUp;
};

}  // namespace riposte
