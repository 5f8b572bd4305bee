#pragma once
// The two persistent objects of the window system. UiRoot holds one prefab per window class,
// the layer windows are parented to, the background blocker and two panel layers; every
// GetWindow makes a new instance. WindowStack is the list of things the back key closes, top
// last: a key-down of the back key calls the top entry's back operation, or a screen-level
// action when nothing is open. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace riposte {

class WindowHost;

class UiRoot : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/UiRoot";
  static constexpr const char* kObjectName = "UiRoot";

  engine::Ref<engine::GameObject> blocker;
  engine::Ref<engine::GameObject> windowLayer;
  engine::Ref<engine::Transform> panelLayerA;
  engine::Ref<engine::Transform> windowParent;
  engine::Ref<engine::Transform> panelLayerB;
  // Window class -> its type name (the window manager's id table names it) and prefab path,
  // as the owners register them.
  static void RegisterWindowPrefab(std::type_index windowClass, std::string typeName, std::string prefabPath);
  template <class T>
  static void RegisterWindowPrefab(std::string typeName, std::string prefabPath) {
    RegisterWindowPrefab(typeid(T), std::move(typeName), std::move(prefabPath));
  }
  // The registered type name of a class, or empty.
  static std::string TypeNameOf(std::type_index windowClass);
  // Whether some class registered a prefab under the type name.
  static bool IsTypeRegistered(const std::string& typeName);
  // How the window manager opens and closes windows through the root and the window base
  // (`UiHosts::windows`).
  static std::shared_ptr<WindowHost> MakeWindowHost();
  static void ClearRegisteredPrefabs();

  static UiRoot& Instance();
  static UiRoot* Existing();
  // Registers the root prefab (built in code) when nothing has.
  static void EnsurePrefab();
  static void ResetForTests();

  void Init();
  void RegisterWindows();
  engine::Ref<engine::GameObject> FindWindow(std::type_index windowClass) const;
  // A new instance of the class's prefab under the window parent; null with an error when the
  // class has no prefab.
  engine::Ref<engine::GameObject> GetWindowObject(std::type_index windowClass, const char* className);
  // The same by the registered type name.
  engine::Ref<engine::GameObject> GetWindowObjectByName(const std::string& typeName);
  template <class T>
  engine::Ref<T> GetWindow() {
    auto go = GetWindowObject(typeid(T), typeid(T).name());
    if (!go) return nullptr;
    return go->template GetComponent<T>();
  }
  void SetBlocker(bool shown);
  void SetWindowLayerActive(bool active);
  void Show();
  void Hide();
  const engine::Ref<engine::Transform>& get_PanelLayerA() const { return panelLayerA; }
  const engine::Ref<engine::Transform>& get_PanelLayerB() const { return panelLayerB; }
  const engine::Ref<engine::Transform>& get_WindowParent() const { return windowParent; }

 private:
  std::map<std::type_index, engine::Ref<engine::GameObject>> windowsByType_;
};

class WindowStack : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "WindowStack";
  static constexpr int kBackKey = 27;
  using Entry = engine::Delegate<void(int)>;

  // What the back action asks of the layers above (`UiHosts::windowStack`); inert by default.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    virtual bool IsVideoPlaying() { return false; }
    virtual bool IsOverlayShown() { return false; }
    virtual void ShowNotice() {}
    virtual void ToggleFightPause() {}
  };

  static WindowStack& Instance();
  static WindowStack* Existing();
  static void ResetForTests();

  std::vector<Entry> entries;
  bool backSuppressed = false;

  void Init();
  void Push(Entry entry);
  bool Remove(const Entry& entry);
  void Clear() { entries.clear(); }
  // What the back key does now.
  void Back();
  std::size_t Count() const { return entries.size(); }

  std::string DumpState() const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  int startedHandle_ = -1;
};

}  // namespace riposte
