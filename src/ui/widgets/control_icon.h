#pragma once
// Controller keys as small icons. A ControlIcon is made from the template of its control code
// and drawn in one of two looks (state 0 normal, any other value the alternate look): sprite
// groups swap a name suffix, colour groups tint a graphic. A ControlCodeImage is one image whose
// sprite and turn follow a code. The templates are prefabs under ControlIconTemplates::kFolder,
// named after the code's glyph name; their pictures lie in kPictureFolder.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "ui/images/resolution_image.h"

namespace riposte {

struct ControlIconStyle {
  static constexpr const char* kNormalSuffix = "_normal";
  static constexpr const char* kAlternateSuffix = "_alt";
  static constexpr engine::Color Dark() {
    return engine::Color(113.0f / 255.0f, 82.0f / 255.0f, 70.0f / 255.0f, 1.0f);
  }
  static constexpr engine::Color Light() {
    return engine::Color(227.0f / 255.0f, 208.0f / 255.0f, 171.0f / 255.0f, 1.0f);
  }
  static const char* SuffixOf(int32_t state) { return state == 0 ? kNormalSuffix : kAlternateSuffix; }
  // The path without either suffix, then the state's suffix.
  static std::string WithSuffix(std::string_view path, int32_t state);
};

class ControlIconTemplates {
 public:
  static constexpr const char* kFolder = "builtin/riposte/ui/hints/";
  // Below the resource root, as images name their sprites.
  static constexpr const char* kPictureFolder = "ui/glyphs/";

  // The template of that name, or none.
  static engine::Ref<engine::GameObject> Load(std::string_view name);
  // The template name of a code: its glyph name; empty for an unknown code.
  static std::string NameOf(int32_t code);
  // One template per glyph code, shaped for the code's group.
  static void Register();
};

class ControlIcon : public engine::MonoBehaviour {
 public:
  int32_t code = -1;
  int32_t state = 0;

  // A copy of the code's template with the state applied; none (one error naming the code)
  // when the code has no template.
  static engine::Ref<ControlIcon> Create(int32_t code, int32_t state);

  int32_t Code() const { return code; }
  int32_t State() const { return state; }
  void SetState(int32_t value);
  void ToggleState();
  bool IsSpecial() const;
  void Refresh();

  void Start() override;
  std::string DumpState() const override;
};

class ControlCodeImage : public engine::MonoBehaviour {
 public:
  engine::Ref<ResolutionImage> image;
  int32_t code = -1;

  void SetCode(int32_t value);
  // Sprite and turn of the code, then the object goes inactive (its parent shows the result).
  void Refresh();
  void Start() override;
};

}  // namespace riposte
