/*
 * Creates widgets by copying prefabs looked up by name in one shared dictionary. The create
 * methods build or take a prefab name, ask FindPrefab, and log and return null when there is none,
 * so callers must check the result.
 */
#include "ui/internal/widgets/widget_factory.h"

#include "foundation/log.h"

namespace riposte {
namespace {

// Allocated once and never freed, so the references in it are not released during static
// destruction at exit.
std::map<std::string, engine::Ref<engine::GameObject>>& Dictionary() {
  static auto* known = new std::map<std::string, engine::Ref<engine::GameObject>>();
  return *known;
}

}  // namespace

const char* WidgetFactory::KindName(Kind kind) {
  switch (kind) {
    case Kind::Badge: return "Badge";
    case Kind::Counter: return "Counter";
    case Kind::Timer: return "Timer";
  }
  return "Unknown";
}

const std::map<std::string, engine::Ref<engine::GameObject>>& WidgetFactory::Known() { return Dictionary(); }

// An entry whose reference is null counts as missing, just like an absent name.
engine::Ref<engine::GameObject> WidgetFactory::FindPrefab(const std::string& name) {
  auto found = Dictionary().find(name);
  if (found != Dictionary().end() && found->second) return found->second;
  // Widgets come from no prefab store in this game.
  Log::Error("Widget prefab store: no prefab " + name);
  return nullptr;
}

engine::Ref<engine::GameObject> WidgetFactory::Create(Kind kind) {
  const std::string name = std::string(kKindPrefix) + KindName(kind);
  auto prefab = FindPrefab(name);
  if (!prefab) {
    Log::Error("Widget factory: no widget of kind " + std::string(KindName(kind)));
    return nullptr;
  }
  // The copy is named after the bare kind, without the prefix used for the lookup.
  auto copy = engine::Object::Instantiate(prefab);
  if (copy) copy->set_name(KindName(kind));
  return copy;
}

engine::Ref<ControlHint> WidgetFactory::CreateControlHint(Kind kind, int32_t iconIndex) {
  const std::string name = std::string(kHintPrefix) + KindName(kind);
  auto prefab = FindPrefab(name);
  if (!prefab) {
    Log::ErrorFormat("Widget factory: no control hint of kind {0}", KindName(kind));
    return nullptr;
  }
  auto copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  std::string instanceName = name;
  // The lookup needs the full prefab name; the instance's name loses the first occurrence of this
  // part, if there is one.
  const std::size_t part = instanceName.find(kHintNamePart);
  if (part != std::string::npos) instanceName.erase(part, std::char_traits<char>::length(kHintNamePart));
  copy->set_name(instanceName);
  auto hint = copy->GetComponent<ControlHint>();
  if (hint) hint->SetIconIndex(iconIndex);
  // Null when the copied object carries no ControlHint.
  return hint;
}

engine::Ref<engine::GameObject> WidgetFactory::CreateFixed() {
  auto prefab = FindPrefab(kFixedPrefab);
  if (!prefab) {
    Log::Error("Widget factory: no fixed widget");
    return nullptr;
  }
  return engine::Object::Instantiate(prefab);
}

}  // namespace riposte
