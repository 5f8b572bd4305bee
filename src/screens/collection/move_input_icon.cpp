/*
 * Turns a move's input codes into icon objects under a parent. Each code is mapped to a picture
 * and an angle, then a prefab copy is made and set up with both. A step that fails yields null,
 * which the list builder leaves out. The caller keeps the list and hands it back to have the icons
 * destroyed.
 */
#include "screens/collection/move_input_icon.h"

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/object.h"

namespace riposte {

// The table is indexed by code - 1: code 1 gives 90, code 7 gives 0 and code 8 gives 45.
std::optional<MoveInputIcon::Look> MoveInputIcon::LookOf(int32_t code) {
  static constexpr float kArrowTurns[8] = {90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f, 45.0f};
  if (code >= 1 && code <= 8) return Look{MoveInputPictures::kArrow, kArrowTurns[code - 1]};
  if (code == 9) return Look{MoveInputPictures::kSecondButton, 0.0f};
  if (code == 10) return Look{MoveInputPictures::kFirstButton, 0.0f};
  return std::nullopt;
}

engine::Ref<MoveInputIcon> MoveInputIcon::Create(int32_t code, const engine::Ref<engine::GameObject>& prefab,
                                                 const engine::Ref<engine::Transform>& parent) {
  const std::optional<Look> look = LookOf(code);
  if (!look) {
    Log::ErrorFormat(kUnknownCodeFormat, engine::FormatInt(code));
    return nullptr;
  }
  return CreateWithImage(look->picture, prefab, parent, look->rotation);
}

engine::Ref<MoveInputIcon> MoveInputIcon::CreateWithImage(const std::string& picture,
                                                          const engine::Ref<engine::GameObject>& prefab,
                                                          const engine::Ref<engine::Transform>& parent,
                                                          float rotation) {
  if (!prefab) return nullptr;
  engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(prefab, parent, false);
  if (!copy) return nullptr;
  engine::Ref<MoveInputIcon> icon = copy->GetComponent<MoveInputIcon>();
  // A copy without this component cannot be returned to the caller, so it must not stay behind
  // under the parent.
  if (!icon) {
    engine::Object::Destroy(copy);
    return nullptr;
  }
  icon->Setup(picture, rotation);
  return icon;
}

void MoveInputIcon::BuildIcons(const MoveInputData& input, const engine::Ref<engine::GameObject>& prefab,
                               const engine::Ref<engine::Transform>& parent,
                               std::vector<engine::Ref<MoveInputIcon>>& out) {
  const auto add = [&out](engine::Ref<MoveInputIcon> icon) {
    if (icon) out.push_back(std::move(icon));
  };
  for (int32_t code : input.firstCodes) add(Create(code, prefab, parent));
  // First codes {1, 9} and second codes {3} append four icons: arrow, button, separator, arrow.
  if (!input.firstCodes.empty()) add(CreateWithImage(MoveInputPictures::kSeparator, prefab, parent, 0.0f));
  for (int32_t code : input.secondCodes) add(Create(code, prefab, parent));
}

void MoveInputIcon::DestroyIcons(std::vector<engine::Ref<MoveInputIcon>>& icons) {
  for (const auto& icon : icons) {
    if (!icon) continue;
    // Hidden first, because MoveCell::SetRecord builds the new icons right after, while the old
    // ones still exist until the frame ends.
    icon->gameObject()->SetActive(false);
    engine::Object::Destroy(icon->gameObject());
  }
  icons.clear();
}

void MoveInputIcon::Setup(const std::string& picture, float rotation) {
  if (image) image->SetPath(picture);
  // The angle is set, not added, so repeated calls do not build up: 90 becomes -90 about z.
  transform()->set_localEulerAngles({0.0f, 0.0f, -rotation});
}

}  // namespace riposte
