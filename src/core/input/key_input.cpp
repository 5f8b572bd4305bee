/*
 * Raises key events by scanning the key codes each frame, and passes single-key queries straight
 * to the engine. The queries need no instance, while the events need the component that Instance
 * creates.
 */
#include "core/input/key_input.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"

namespace riposte {
namespace {

void IgnoreKey(int) {}

engine::Ref<KeyInput>& KeyInputCurrent() {
  static engine::Ref<KeyInput> instance;
  return instance;
}

}  // namespace

KeyInput::KeyInput() {
  // Each event starts with a count of 1, which is why HasListeners compares with 1. Without these
  // handlers a first listener would go unnoticed.
  KeyDown.Add(KeyHandler(&IgnoreKey));
  KeyUp.Add(KeyHandler(&IgnoreKey));
}

engine::Ref<KeyInput> KeyInput::Instance() {
  EnsureCreated();
  return KeyInputCurrent();
}

void KeyInput::EnsureCreated() {
  if (KeyInputCurrent()) return;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(std::string(kHostName));
  KeyInputCurrent() = host->AddComponent<KeyInput>();
  engine::Object::DontDestroyOnLoad(host);
}

bool KeyInput::Exists() {
  return static_cast<bool>(KeyInputCurrent());
}

bool KeyInput::GetKey(int code) { return engine::Input::GetKey(code); }
bool KeyInput::GetKeyDown(int code) { return engine::Input::GetKeyDown(code); }
bool KeyInput::GetKeyUp(int code) { return engine::Input::GetKeyUp(code); }

void KeyInput::Update() {
  // A listener on either event turns on the scan for both.
  if (!HasListeners()) return;
  for (int code = 0; code < kScannedCodes; ++code) {
    if (engine::Input::GetKeyDown(code)) KeyDown.Invoke(code);
    if (engine::Input::GetKeyUp(code)) KeyUp.Invoke(code);
  }
}

void KeyInput::OnDestroy() {
  if (KeyInputCurrent().get() == this) KeyInputCurrent() = nullptr;
}

void KeyInput::ResetForTests() {
  if (KeyInputCurrent()) engine::Object::DestroyImmediate(KeyInputCurrent()->gameObject());
  KeyInputCurrent() = nullptr;
}

}  // namespace riposte
