/*
 * Creates the two persistent objects of the window system on first use and turns registered type
 * names into window instances. Window classes put their prefab paths in a process-wide list, the
 * root loads that list into its map by class, and a window is an instance of the mapped prefab
 * under the windows layer. The window manager reaches this through a host object that calls the
 * root and the window base. The stack object reads the back key, hands it to the top entry and
 * otherwise acts by screen number.
 */
#include "ui/windows/ui_root.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_hosts.h"
#include "ui/windows/loading_overlay.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

engine::Ref<UiRoot>& RootInstance() {
  static auto* ref = new engine::Ref<UiRoot>();
  return *ref;
}

engine::Ref<WindowStack>& StackInstance() {
  static auto* ref = new engine::Ref<WindowStack>();
  return *ref;
}

struct PrefabEntry {
  std::type_index type;
  std::string name;
  std::string path;
};

// Outlives the root: registrations may come before the root exists, and a rebuilt root loads its
// map from this list again.
std::vector<PrefabEntry>& PrefabPaths() {
  static auto* paths = new std::vector<PrefabEntry>();
  return *paths;
}

// The window manager's side: windows from the root's prefabs, opened and closed through the
// window base.
class UiWindowHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string& typeName) override {
    auto go = UiRoot::Instance().GetWindowObjectByName(typeName);
    if (!go) return nullptr;
    return go->GetComponent<WindowBase>();
  }
  void OpenWindow(const WindowRef& window, const std::any& args) override {
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) {
      // The closed handler is stored first, so a window that closes itself while opening still
      // runs it.
      base->KeepClosedHandler(args);
      base->OpenFromArgs(args);
    }
  }
  void CloseWindow(const WindowRef& window, int result) override {
    if (auto* base = dynamic_cast<WindowBase*>(window.get())) base->RequestClose(result);
  }
  bool StaysOpen(const WindowRef& window) override {
    auto* base = dynamic_cast<WindowBase*>(window.get());
    return base != nullptr && base->scriptOpened;
  }
  std::string TypeName(const WindowRef& window) override {
    if (!window) return {};
    const WindowBase* base = dynamic_cast<const WindowBase*>(window.get());
    // typeid on the dereferenced base gives the object's real class, so a subclass needs its own
    // registration; without one the name is empty even if its parent is registered.
    return base ? UiRoot::TypeNameOf(typeid(*base)) : std::string();
  }
  void SetWindowLayerActive(bool active) override { UiRoot::Instance().SetWindowLayerActive(active); }
  void SetBlocker(bool shown) override { UiRoot::Instance().SetBlocker(shown); }
  void ApplyVisibility(const std::vector<WindowRef>& open) override { WindowCoverPass().Apply(open); }
};

engine::Ref<engine::GameObject> MakeLayer(const char* name, engine::GameObject& parent) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  return go;
}

}  // namespace

void UiRoot::RegisterWindowPrefab(std::type_index windowClass, std::string typeName, std::string prefabPath) {
  auto& paths = PrefabPaths();
  // Class and name must both be new, since lookups go either way; on a clash the first
  // registration stays and the new one is dropped.
  for (const auto& entry : paths) {
    if (entry.type == windowClass || entry.name == typeName) {
      Log::ErrorFormat("A second window prefab for one class: {0}", typeName);
      return;
    }
  }
  paths.push_back({windowClass, std::move(typeName), std::move(prefabPath)});
  // A root that exists has already filled its map in Init, so a late registration is added to it
  // here. The path is read back from the list because the argument has been moved from.
  if (UiRoot* root = Existing()) {
    auto prefab = engine::Resources::Load<engine::GameObject>(paths.back().path);
    if (prefab) root->windowsByType_[windowClass] = prefab;
  }
}

std::string UiRoot::TypeNameOf(std::type_index windowClass) {
  for (const auto& entry : PrefabPaths()) {
    if (entry.type == windowClass) return entry.name;
  }
  return {};
}

bool UiRoot::IsTypeRegistered(const std::string& typeName) {
  for (const auto& entry : PrefabPaths()) {
    if (entry.name == typeName) return true;
  }
  return false;
}

std::shared_ptr<WindowHost> UiRoot::MakeWindowHost() {
  return std::make_shared<UiWindowHost>();
}

// Empties the list only: a live root keeps its loaded map until RegisterWindows runs, so lookup by
// class still works while lookup by name fails.
void UiRoot::ClearRegisteredPrefabs() { PrefabPaths().clear(); }

void UiRoot::EnsurePrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, kObjectName, [](engine::GameObject& root) {
    root.AddComponent<engine::Canvas>();
    auto ui = root.AddComponent<UiRoot>();
    // Blocker and windows are children of one layer, so switching that layer off hides both, while
    // the two panel layers hang directly on the root and stay as they are.
    auto windowLayer = MakeLayer("WindowLayer", root);
    ui->windowLayer = windowLayer;
    ui->blocker = MakeLayer("Blocker", *windowLayer);
    ui->windowParent = MakeLayer("Windows", *windowLayer)->transform();
    ui->panelLayerA = MakeLayer("PanelsA", root)->transform();
    ui->panelLayerB = MakeLayer("PanelsB", root)->transform();
  });
}

UiRoot& UiRoot::Instance() {
  auto& ref = RootInstance();
  if (!ref) {
    EnsurePrefab();
    auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
    auto copy = engine::Object::Instantiate(prefab);
    copy->set_name(kObjectName);
    // Stored before Init, so code reached from Init that asks for the root gets this object and
    // does not build a second one.
    ref = copy->GetComponent<UiRoot>();
    ref->Init();
    engine::Object::DontDestroyOnLoad(copy);
  }
  return *ref;
}

UiRoot* UiRoot::Existing() { return RootInstance().get(); }

// The prefab registrations survive; the next Instance call builds a new root and loads them again.
void UiRoot::ResetForTests() {
  if (auto& ref = RootInstance()) engine::Object::DestroyImmediate(ref->gameObject());
  RootInstance() = nullptr;
}

void UiRoot::Init() {
  RegisterWindows();
  SetBlocker(false);
  SetWindowLayerActive(false);
}

void UiRoot::RegisterWindows() {
  windowsByType_.clear();
  for (const auto& entry : PrefabPaths()) {
    auto prefab = engine::Resources::Load<engine::GameObject>(entry.path);
    if (!prefab) {
      Log::ErrorFormat("No window prefab at {0}", entry.path);
      continue;
    }
    windowsByType_[entry.type] = prefab;
  }
}

engine::Ref<engine::GameObject> UiRoot::FindWindow(std::type_index windowClass) const {
  auto it = windowsByType_.find(windowClass);
  return it == windowsByType_.end() ? nullptr : it->second;
}

engine::Ref<engine::GameObject> UiRoot::GetWindowObject(std::type_index windowClass, const char* className) {
  auto prefab = FindWindow(windowClass);
  if (!prefab) {
    Log::ErrorFormat("No window prefab registered for {0}", className ? className : "?");
    return nullptr;
  }
  return engine::Object::Instantiate(prefab, windowParent, false);
}

engine::Ref<engine::GameObject> UiRoot::GetWindowObjectByName(const std::string& typeName) {
  for (const auto& entry : PrefabPaths()) {
    if (entry.name == typeName) return GetWindowObject(entry.type, typeName.c_str());
  }
  Log::ErrorFormat("No window prefab registered for {0}", typeName);
  return nullptr;
}

void UiRoot::SetBlocker(bool shown) {
  if (blocker) blocker->SetActive(shown);
}

void UiRoot::SetWindowLayerActive(bool active) {
  if (windowLayer) windowLayer->SetActive(active);
}

void UiRoot::Show() { gameObject()->SetActive(true); }
void UiRoot::Hide() { gameObject()->SetActive(false); }

WindowStack& WindowStack::Instance() {
  auto& ref = StackInstance();
  if (!ref) {
    auto go = engine::GameObject::Create(kObjectName);
    ref = go->AddComponent<WindowStack>();
    ref->Init();
    engine::Object::DontDestroyOnLoad(go);
  }
  return *ref;
}

WindowStack* WindowStack::Existing() { return StackInstance().get(); }

void WindowStack::ResetForTests() {
  if (auto& ref = StackInstance()) engine::Object::DestroyImmediate(ref->gameObject());
  StackInstance() = nullptr;
}

// Between the start of a screen load and the change of screen, the screen-level back action is
// off; open windows still answer the key, because Back looks at them first.
void WindowStack::Init() {
  auto& screens = ScreenManager::Instance();
  screens.ScreenLoading.Add(this, [this](int) { backSuppressed = true; });
  screens.ScreenChanged.Add(this, [this](int) { backSuppressed = false; });
}

void WindowStack::OnDestroy() {
  // Existing, not Instance: tearing down must not create a screen manager just to unsubscribe from
  // it.
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ScreenLoading.RemoveAll(this);
    screens->ScreenChanged.RemoveAll(this);
  }
}

void WindowStack::Push(Entry entry) {
  if (!entry) return;
  // Pushing an entry that is already listed moves it to the top instead of doubling it: with A, B
  // listed, pushing A leaves B, A.
  Remove(entry);
  entries.push_back(std::move(entry));
}

bool WindowStack::Remove(const Entry& entry) {
  auto it = std::find(entries.begin(), entries.end(), entry);
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

void WindowStack::Update() {
  Hooks& hooks = *UiHosts::Current().windowStack;
  if (hooks.IsVideoPlaying() || hooks.IsOverlayShown() || LoadingOverlay::Exists()) return;
  if (engine::Input::GetKeyDown(kBackKey)) Back();
}

void WindowStack::Back() {
  // Entries whose owner is gone are dropped on the way.
  while (!entries.empty() && !entries.back().target_alive()) entries.pop_back();
  if (!entries.empty()) {
    // Called through a copy, because the handler may erase its own entry from the list while it
    // runs, as a closing window does. The entry is not popped here, so a window that refuses to
    // close stays on top and keeps using up the key.
    Entry top = entries.back();
    top(0);
    return;
  }
  if (backSuppressed) return;
  auto& screens = ScreenManager::Instance();
  switch (screens.GetCurrentScreen()) {
    case 2:
      UiHosts::Current().windowStack->ShowNotice();
      break;
    case 5:
      UiHosts::Current().windowStack->ToggleFightPause();
      break;
    case 3:
    case 4:
    case 6:
      screens.Show(2, {}, nullptr, true);
      break;
    default:
      break;
  }
}

std::string WindowStack::DumpState() const {
  return "entries=" + engine::FormatInt(static_cast<std::int64_t>(entries.size())) + (backSuppressed ? " suppressed" : "");
}

}  // namespace riposte
