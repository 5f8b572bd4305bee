#include "core/startup/loader_scene.h"

#include <pugixml.hpp>

#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// Scene data is small; anything deeper or longer is not ours.
constexpr size_t kMaxChildren = 16;

// A child that fills its parent.
engine::Ref<engine::GameObject> Filling(const std::string& name, const engine::Ref<engine::Transform>& parent) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  if (auto rect = engine::RefCast<engine::RectTransform>(go->transform())) {
    rect->set_anchorMin({0.0f, 0.0f});
    rect->set_anchorMax({1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
  }
  return go;
}

}  // namespace

engine::Ref<LoaderScreen> LoaderScene::Build() {
  auto text = engine::Resources::Load<engine::TextAsset>(kResource);
  if (!text) Log::Error(std::string("Loader scene data missing: ") + kResource);
  return BuildFromText(text ? text->text() : std::string());
}

engine::Ref<LoaderScreen> LoaderScene::BuildFromText(const std::string& text) {
  pugi::xml_document document;
  pugi::xml_node scene;
  if (!text.empty()) {
    if (document.load_string(text.c_str())) {
      scene = document.child("scene");
    } else {
      Log::Error("Loader scene data is not valid XML");
    }
  }
  auto root = engine::GameObject::CreateWith<engine::RectTransform>(kRootName);
  root->SetActive(false);  // the screen opens once its fields are set
  root->AddComponent<engine::Canvas>();
  engine::Ref<engine::GameObject> panel;
  engine::Ref<LoaderBackground> holder;
  if (pugi::xml_node b = scene.child("backgrounds")) {
    auto go = Filling(b.attribute("name").as_string("Backgrounds"), root->transform());
    holder = go->AddComponent<LoaderBackground>();
    size_t index = 0;
    for (pugi::xml_node bg : b.children("background")) {
      if (index >= 2) break;
      auto background = Filling(bg.attribute("name").as_string("Background"), go->transform());
      size_t images = 0;
      for (pugi::xml_node image : bg.children("image")) {
        if (++images > kMaxChildren) break;
        auto img = Filling(image.attribute("name").as_string("Image"), background->transform());
        img->AddComponent<engine::Image>();
        img->AddComponent<LoaderImage>();
      }
      background->SetActive(bg.attribute("active").as_bool(true));
      (index == 0 ? holder->first : holder->second) = background;
      ++index;
    }
  }
  // Over the backgrounds.
  if (pugi::xml_node p = scene.child("panel")) {
    panel = Filling(p.attribute("name").as_string("LoaderPanel"), root->transform());
    panel->AddComponent<engine::Image>();
  }
  auto screen = root->AddComponent<LoaderScreen>();
  screen->panel = panel;
  screen->background = holder;
  root->SetActive(true);
  return screen;
}

}  // namespace riposte
