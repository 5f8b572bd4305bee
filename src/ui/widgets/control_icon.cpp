/*
 * Builds the icon templates for control codes and draws icons in their normal or alternate state.
 * LookOf sorts the codes into a few looks, and both BuildTemplate and Refresh switch on it, so the
 * objects one creates must be those the other searches for. Register has to run before Create can
 * find a template; Create then copies it, sets code and state, and Start draws the icon once more.
 * A separate image class shows a code by a picture and a rotation instead of by state.
 */
#include "ui/prefab_kit.h"
#include "ui/widgets/control_icon.h"

#include "core/input/gamepad_kinds.h"
#include "foundation/log.h"
#include "generic/type_codes.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// Says which part of an icon changes with its state: the picture on the root, the pictures on its
// children, the root picture plus a child's colour, the root's colour alone, or nothing.
enum class Look { OwnSprite, ChildSprites, SpriteAndChildTint, OwnTint, None };

// The number ranges are tested before IsSpecial, so they win if both apply. Code 5 gives
// ChildSprites and code 8 gives SpriteAndChildTint; a code outside the ranges that is not special
// gives None and is never redrawn.
Look LookOf(int32_t code) {
  if ((code >= 0 && code <= 3) || (code >= 11 && code <= 15) || (code >= 100 && code <= 105)) {
    return Look::OwnSprite;
  }
  if (code >= 4 && code <= 6) return Look::ChildSprites;
  if (code == 7 || code == 8) return Look::SpriteAndChildTint;
  // The pointer codes tint like 9 and 10.
  if (code == 9 || code == 10 || TypeCodes::IsSpecial(code)) return Look::OwnTint;
  return Look::None;
}

// The search resumes where the last piece was cut out: removing "X" from "aXbX" gives "abX" and
// then "ab". The part must not be empty, since an empty one would match at the same place forever.
void EraseAll(std::string& text, std::string_view part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

void ApplySuffix(ResolutionImage& image, int32_t state) {
  image.SetPath(ControlIconStyle::WithSuffix(image.GetPath(), state));
}

// The image names its picture by the full path but shows nothing yet: waking, it loads the
// picture and keeps the path (an image that wakes with a sprite takes the sprite's bare name).
void PointAt(ResolutionImage& image, const std::string& path) {
  image.SetPath(path);
  image.set_sprite(nullptr);
}

engine::Ref<engine::GameObject> AddChild(engine::GameObject& root, const char* name) {
  return prefab_kit::Child(root, name, {32.0f, 32.0f});
}

// Builds the look of state 0, with the same colours Refresh uses for that state.
void BuildTemplate(engine::GameObject& root, int32_t code, const std::string& name) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({32.0f, 32.0f});
  const std::string picture = std::string(ControlIconTemplates::kPictureFolder) + name;
  const std::string normal = picture + ControlIconStyle::kNormalSuffix;
  switch (LookOf(code)) {
    case Look::OwnSprite:
      PointAt(*root.AddComponent<ResolutionImage>(), normal);
      break;
    case Look::ChildSprites:
      PointAt(*AddChild(root, "Glyph")->AddComponent<ResolutionImage>(), normal);
      break;
    case Look::SpriteAndChildTint:
      PointAt(*root.AddComponent<ResolutionImage>(), normal);
      AddChild(root, "Ring")->AddComponent<engine::Image>()->set_color(ControlIconStyle::Light());
      break;
    case Look::OwnTint: {
      auto image = root.AddComponent<ResolutionImage>();
      // This look changes by colour alone, so its picture has no state suffix.
      PointAt(*image, picture);
      image->set_color(ControlIconStyle::Dark());
      break;
    }
    case Look::None:
      break;
  }
  // Refresh chooses the look from this code, so the template has to carry it.
  root.AddComponent<ControlIcon>()->code = code;
}

}  // namespace

// Removes both suffixes before adding one, so that switching back and forth replaces the suffix
// instead of piling up more. They are cut wherever they occur, so no folder or picture name may
// contain either of them.
std::string ControlIconStyle::WithSuffix(std::string_view path, int32_t state) {
  std::string out(path);
  EraseAll(out, kNormalSuffix);
  EraseAll(out, kAlternateSuffix);
  return out + SuffixOf(state);
}

engine::Ref<engine::GameObject> ControlIconTemplates::Load(std::string_view name) {
  if (name.empty()) return nullptr;
  return engine::Resources::Load<engine::GameObject>(std::string(kFolder) + std::string(name));
}

std::string ControlIconTemplates::NameOf(int32_t code) { return GamepadKinds::GlyphName(code); }

void ControlIconTemplates::Register() {
  for (int code : ButtonGlyph::AllCodes()) {
    const std::string name = NameOf(code);
    // A code without a glyph name gets no template, and Load answers an empty name with null in
    // turn.
    if (name.empty()) continue;
    engine::Prefabs::Register(std::string(kFolder) + name, name,
                              [code, name](engine::GameObject& root) { BuildTemplate(root, code, name); });
  }
}

// Returns null if the template is missing, the copy fails or the copy has no icon component, so
// callers must check the result.
engine::Ref<ControlIcon> ControlIcon::Create(int32_t code, int32_t state) {
  engine::Ref<engine::GameObject> prefab = ControlIconTemplates::Load(ControlIconTemplates::NameOf(code));
  if (!prefab) {
    Log::Error("Control icon: no template for code " + engine::FormatInt(code));
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  copy->set_name(prefab->name());
  engine::Ref<ControlIcon> icon = copy->GetComponent<ControlIcon>();
  if (!icon) {
    Log::Error("Control icon: the template of code " + engine::FormatInt(code) + " has no icon");
    // The copy already exists at this point and would be left behind without an owner.
    engine::Object::Destroy(copy);
    return nullptr;
  }
  icon->code = code;
  icon->SetState(state);
  return icon;
}

void ControlIcon::SetState(int32_t value) {
  // An equal state skips the redraw; for a new icon, Start makes up for it.
  if (value == state) return;
  state = value;
  Refresh();
}

// Any state other than 0 goes back to 0, so 2 turns into 0 and then 1.
void ControlIcon::ToggleState() {
  state = state == 0 ? 1 : 0;
  Refresh();
}

bool ControlIcon::IsSpecial() const { return TypeCodes::IsSpecial(code); }

// The colours treat any state other than 0 as alternate, while the pictures get the suffix for the
// exact state.
void ControlIcon::Refresh() {
  engine::GameObject* own = gameObject().get();
  if (!own) return;
  const bool alternate = state != 0;
  switch (LookOf(code)) {
    case Look::OwnSprite:
      if (auto image = own->GetComponent<ResolutionImage>()) ApplySuffix(*image, state);
      break;
    case Look::ChildSprites:
      for (const auto& image : own->GetComponentsInChildren<ResolutionImage>(true)) {
        // The search also returns the root's own image, which is not part of this look.
        if (image->gameObject().get() != own) ApplySuffix(*image, state);
      }
      break;
    case Look::SpriteAndChildTint: {
      if (auto image = own->GetComponent<ResolutionImage>()) ApplySuffix(*image, state);
      for (const auto& graphic : own->GetComponentsInChildren<engine::Graphic>(true)) {
        // Skips the root's own graphic, then colours the first one found below it and stops;
        // further children keep their colours.
        if (graphic->gameObject().get() == own) continue;
        graphic->set_color(alternate ? ControlIconStyle::Dark() : ControlIconStyle::Light());
        break;
      }
      break;
    }
    case Look::OwnTint:
      if (auto graphic = own->GetComponent<engine::Graphic>()) {
        // The opposite of the child tint above: in state 1 this graphic turns light, while the
        // child turns dark.
        graphic->set_color(alternate ? ControlIconStyle::Light() : ControlIconStyle::Dark());
      }
      break;
    case Look::None:
      break;
  }
}

// Brings the drawn look in line with the state, including one that was set without a redraw.
void ControlIcon::Start() { Refresh(); }

std::string ControlIcon::DumpState() const {
  return "code=" + GamepadKinds::GlyphName(code) + " state=" + engine::FormatInt(state);
}

// Redraws even when the code is unchanged, unlike ControlIcon::SetState.
void ControlCodeImage::SetCode(int32_t value) {
  code = value;
  Refresh();
}

void ControlCodeImage::Refresh() {
  if (!image) return;
  image->SetPath(std::string(ControlIconTemplates::kPictureFolder) + TypeCodes::GetIconName(code));
  // Turns the picture about the z axis by the code's angle, so codes can share one picture in
  // different directions.
  image->transform()->set_localEulerAngles({0.0f, 0.0f, TypeCodes::GetIconRotation(code)});
  if (auto own = gameObject()) own->SetActive(false);
}

void ControlCodeImage::Start() { Refresh(); }

}  // namespace riposte
