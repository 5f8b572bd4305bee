#include "core/input/key_input.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"

namespace riposte {
namespace {

void IgnoreKey(int) {}

engine::Ref<KeyInput>& Current() {
  static engine::Ref<KeyInput> instance;
  return instance;
}

}  // namespace

KeyInput::KeyInput() {
  KeyDown.Add(KeyHandler(&IgnoreKey));
  KeyUp.Add(KeyHandler(&IgnoreKey));
}

engine::Ref<KeyInput> KeyInput::Instance() {
  EnsureCreated();
  return Current();
}

void KeyInput::EnsureCreated() {
  if (Current()) return;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(std::string(kHostName));
  Current() = host->AddComponent<KeyInput>();
  engine::Object::DontDestroyOnLoad(host);
}

bool KeyInput::Exists() { return static_cast<bool>(Current()); }

bool KeyInput::GetKey(int code) { return engine::Input::GetKey(code); }
bool KeyInput::GetKeyDown(int code) { return engine::Input::GetKeyDown(code); }
bool KeyInput::GetKeyUp(int code) { return engine::Input::GetKeyUp(code); }

void KeyInput::Update() {
  if (!HasListeners()) return;
  for (int code = 0; code < kScannedCodes; ++code) {
    if (engine::Input::GetKeyDown(code)) KeyDown.Invoke(code);
    if (engine::Input::GetKeyUp(code)) KeyUp.Invoke(code);
  }
}

void KeyInput::OnDestroy() {
  if (Current().get() == this) Current() = nullptr;
}

void KeyInput::ResetForTests() {
  if (Current()) engine::Object::DestroyImmediate(Current()->gameObject());
  Current() = nullptr;
}

}  // namespace riposte
