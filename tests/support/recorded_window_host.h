#pragma once
// A window host that makes plain recorded windows: each window keeps its type name and the
// record it was opened with, and the host lists what it opened and closed, in order.
#include <any>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::testing {

class RecordedWindow : public engine::MonoBehaviour, public ClanInfoVariant, public FinishDataReceiver {
 public:
  std::string type;
  std::any args;
  std::any finish;
  bool IsVariant37() const override {
    const auto* record = std::any_cast<ClanWindowArgs>(&args);
    return record && record->ownClan;
  }
  void SetFinishData(const std::any& data) override { finish = data; }
};

class RecordedWindowHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string& typeName) override {
    auto window = engine::GameObject::Create(typeName)->AddComponent<RecordedWindow>();
    window->type = typeName;
    return window;
  }
  void OpenWindow(const WindowRef& window, const std::any& args) override {
    auto shown = engine::RefCast<RecordedWindow>(window);
    shown->args = args;
    opened.push_back(shown->type);
  }
  void CloseWindow(const WindowRef& window, int) override {
    closed.push_back(engine::RefCast<RecordedWindow>(window)->type);
    WindowManager::Instance().OnWindowClosed(window);
  }
  std::string TypeName(const WindowRef& window) override {
    auto shown = engine::RefCast<RecordedWindow>(window);
    return shown ? shown->type : std::string();
  }
  std::vector<std::string> opened;
  std::vector<std::string> closed;
};

}  // namespace riposte::testing
