/*
 * Turns a small XML description into the loader's object tree and returns the LoaderScreen on its
 * root. Build fetches the text and hands it to BuildFromText, which adds the backgrounds first and
 * the panel after them, then gives the screen references to what it made. The root stays inactive
 * during all of this and is switched on last. Sections absent from the data are skipped, and the
 * matching screen fields stay null.
 */
#include "core/startup/loader_scene.h"
#include "core/startup/startup_host.h"

#include <pugixml.hpp>

#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace riposte {
namespace {

// Scene data is small; anything deeper or longer is not ours.
constexpr size_t kMaxChildren = 16;

// A child that fills its parent.
engine::Ref<engine::GameObject> Filling(const std::string& name, const engine::Ref<engine::Transform>& parent) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  if (auto rect = engine::RefCast<engine::RectTransform>(go->transform())) {
    // With the anchors on opposite corners, the size delta is the difference from the parent's
    // size, so zero makes the child follow the parent at any resolution.
    rect->set_anchorMin({0.0f, 0.0f});
    rect->set_anchorMax({1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
  }
  return go;
}

// A child of the given size, centred on its parent, `y` pixels up from the centre.
engine::Ref<engine::GameObject> Box(const std::string& name, const engine::Ref<engine::Transform>& parent,
                                    const pugi::xml_node& data) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  if (auto rect = engine::RefCast<engine::RectTransform>(go->transform())) {
    // A missing width or height falls back to 100 by 40, so incomplete data still gives a visible
    // box.
    rect->set_sizeDelta({data.attribute("width").as_float(100.0f), data.attribute("height").as_float(40.0f)});
    rect->set_anchoredPosition({0.0f, data.attribute("y").as_float(0.0f)});
  }
  return go;
}

// An empty sprite name means a plain image and passes quietly; a name that does not load is
// logged, and the image component is returned without a sprite in both cases.
engine::Ref<engine::Image> SlicedImage(const engine::Ref<engine::GameObject>& go, const char* sprite) {
  auto image = go->AddComponent<engine::Image>();
  if (auto s = engine::Resources::Load<engine::Sprite>(sprite)) {
    image->set_sprite(s);
    image->set_type(engine::Image::Type::Sliced);
  } else if (*sprite) {
    Log::Warning(std::string("Loader picture missing: ") + sprite);
  }
  return image;
}

}  // namespace

engine::Ref<LoaderScreen> LoaderScene::Build() {
  auto text = engine::Resources::Load<engine::TextAsset>(kResource);
  if (!text) Log::Error(std::string("Loader scene data missing: ") + kResource);
  // A missing resource goes on as empty text, so the caller still gets a screen.
  return BuildFromText(text ? text->text() : std::string());
}

engine::Ref<LoaderScreen> LoaderScene::BuildFromText(const std::string& text) {
  pugi::xml_document document;
  // Stays a null node when the text is empty, is not valid XML or has no "scene" element. Looking
  // up a child of a null node gives another null node, so both sections below are then skipped
  // without further checks. The nodes point into the document, which has to outlive them.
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
      // The holder has two slots, first and second, so further backgrounds in the data are
      // ignored.
      if (index >= 2) break;
      auto background = Filling(bg.attribute("name").as_string("Background"), go->transform());
      size_t images = 0;
      for (pugi::xml_node image : bg.children("image")) {
        // Counted before the test, so sixteen images are built and the seventeenth ends the loop.
        if (++images > kMaxChildren) break;
        // LoaderScreen::Open finds the images by the names BackgroundFront and BackgroundBack; one
        // with another name, or with the default, is built but gets no picture from there.
        auto img = Filling(image.attribute("name").as_string("Image"), background->transform());
        // LoaderImage::Show looks for an engine::Image on this same object, so the two components
        // belong together.
        StartupHost::Current()->AddLoaderImage(*img);
        img->AddComponent<LoaderImage>();
      }
      // This attribute decides which background is used: LoaderBackground::Active takes the first
      // if it is active and otherwise the second.
      background->SetActive(bg.attribute("active").as_bool(true));
      (index == 0 ? holder->first : holder->second) = background;
      ++index;
    }
  }
  // Over the backgrounds.
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> status;
  if (pugi::xml_node p = scene.child("panel")) {
    panel = Box(p.attribute("name").as_string("LoaderPanel"), root->transform(), p);
    // At the foot of the screen, over the backgrounds' ground.
    if (auto rect = engine::RefCast<engine::RectTransform>(panel->transform())) {
      // Moving anchors and pivot to the bottom centre changes what the y set by Box is measured
      // from: y = 40 now puts the panel's lower edge 40 units above the root's lower edge.
      rect->set_anchorMin({0.5f, 0.0f});
      rect->set_anchorMax({0.5f, 0.0f});
      rect->set_pivot({0.5f, 0.0f});
    }
    SlicedImage(panel, p.attribute("sprite").as_string());
    if (pugi::xml_node bar = p.child("progress")) {
      auto frame = Box(bar.attribute("name").as_string("Progress"), panel->transform(), bar);
      SlicedImage(frame, bar.attribute("frame").as_string());
      auto fill = Filling("Fill", frame->transform());
      // The fill is 8 units smaller than its frame in both directions, so a 300 by 20 frame gets a
      // 292 by 12 bar and its border stays visible.
      if (auto rect = engine::RefCast<engine::RectTransform>(fill->transform())) rect->set_sizeDelta({-8.0f, -8.0f});
      progress = fill->AddComponent<engine::Image>();
      if (auto s = engine::Resources::Load<engine::Sprite>(bar.attribute("fill").as_string())) progress->set_sprite(s);
      progress->set_type(engine::Image::Type::Filled);
      progress->set_fillMethod(engine::Image::FillMethod::Horizontal);
      // Starts empty; LoaderScreen::ShowProgress raises it as the steps advance.
      progress->set_fillAmount(0.0f);
    }
    if (pugi::xml_node line = p.child("status")) {
      auto go = Box(line.attribute("name").as_string("Status"), panel->transform(), line);
      status = go->AddComponent<engine::Text>();
      status->set_font(engine::Resources::Load<engine::Font>(line.attribute("font").as_string()));
      status->set_fontSize(line.attribute("size").as_int(24));
      status->set_alignment(engine::TextAnchor::MiddleCenter);
      engine::Color colour(1.0f, 1.0f, 1.0f, 1.0f);
      // The data gives the hex digits without the leading "#", which is added here; a missing
      // attribute gives white.
      engine::ColorUtility::TryParseHtmlString(std::string("#") + line.attribute("color").as_string("FFFFFF"), colour);
      status->set_color(colour);
    }
  }
  auto screen = root->AddComponent<LoaderScreen>();
  // Any of these may be null here, and LoaderScreen tests each one before using it.
  screen->panel = panel;
  screen->progress = progress;
  screen->status = status;
  screen->background = holder;
  root->SetActive(true);
  return screen;
}

}  // namespace riposte
