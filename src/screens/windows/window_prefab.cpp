/*
 * Makes the shared look of the numbered windows out of small parts. Child places an object, Label
 * and Picture put a text or an image on it, and Build combines them into dimmed background, panel,
 * title, body and two buttons, storing these in the window's fields. FitHeight can then change the
 * panel's height.
 */
#include "screens/internal/windows/window_prefab.h"

#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"

namespace riposte::window_prefab {

engine::Ref<engine::GameObject> Child(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                      engine::Vector2 at) {
  return prefab_kit::Child(parent, name, size, at);
}

engine::Ref<LabelAlias> Label(engine::GameObject& go, int size) {
  return prefab_kit::LabelOn(go, size, engine::Color::white());
}

// Without usable art the image is a plain area in the fallback colour. With art it is drawn in
// white, which leaves its colours unchanged, unless `tinted` asks for the fallback colour over it.
engine::Ref<ResolutionImage> Picture(engine::GameObject& go, const char* sprite, const engine::Color& fallback,
                                     bool tinted) {
  auto image = go.AddComponent<ResolutionImage>();
  image->SetPrefix("ui/");
  image->SetPath(sprite);
  // The resources' stand-in picture counts as none: the plain colour keeps texts readable.
  const bool drawn = image->sprite() && image->sprite()->name() != "fallback";
  image->set_color(drawn && !tinted ? engine::Color::white() : fallback);
  // Plates keep their corners at any size.
  if (drawn) {
    // One border side above zero is enough for slicing; a sprite without borders keeps the image's
    // default type.
    const auto border = image->sprite()->border();
    if (border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f) {
      image->set_type(engine::Image::Type::Sliced);
    }
  }
  return image;
}

// Resizes the root and the panel only. The title, body and buttons stay where Build put them for
// kHeight, so a caller has to move them itself.
void FitHeight(engine::GameObject& root, float height) {
  if (auto rect = root.GetComponent<engine::RectTransform>()) rect->set_sizeDelta({kWidth, height});
  if (auto panel = engine::RefCast<engine::RectTransform>(root.transform()->Find("Panel"))) {
    panel->set_sizeDelta({kWidth, height});
  }
}

engine::Ref<LabelAlias> Build(engine::GameObject& root, WindowBase& window) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kWidth, kHeight});
  // The window framework lays windows out for a taller screen than the headless one.
  root.transform()->set_localScale({kScale, kScale, 1.0f});
  window.scale = kScale;
  // The dimmed screen behind the panel, then the panel under the texts and buttons.
  auto dim = Child(WindowBase::kBackgroundName, root, {1280.0f / kScale, 720.0f / kScale}, {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window.background = dim;
  Picture(*Child("Panel", root, {kWidth, kHeight}, {0.0f, 0.0f}), kPanelSprite, kPanel);
  window.titleLabel = Label(*Child("Title", root, {kWidth - 60.0f, 170.0f}, {0.0f, kHeight / 2.0f - 70.0f}), 34);
  auto body = Child("Body", root, {kWidth - 80.0f, 300.0f}, {0.0f, 10.0f});
  window.body = body;
  auto bodyLabel = Label(*Child("BodyText", *body, {kWidth - 80.0f, 300.0f}, {0.0f, 0.0f}), 24);
  // Going over pointers to the two fields lets one body fill both; the first button lands at x
  // 170, the second at -170.
  for (auto* slot : {&window.firstButton, &window.secondButton}) {
    const bool first = slot == &window.firstButton;
    auto go = Child(first ? "FirstButton" : "SecondButton", root, {260.0f, 70.0f},
                    {first ? 170.0f : -170.0f, -kHeight / 2.0f + 60.0f});
    auto image = Picture(*go, kButtonSprite, first ? kFirst : kSecond, true);
    *slot = go->AddComponent<WindowButton>();
    (*slot)->set_targetGraphic(image);
    (*slot)->caption = Label(*Child("Caption", *go, {250.0f, 60.0f}, {0.0f, 0.0f}), 26);
  }
  return bodyLabel;
}

}  // namespace riposte::window_prefab
