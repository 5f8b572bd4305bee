#pragma once
// One controller key shown on screen: its glyph code and the icon style it is drawn in. Hints
// come from prefabs named after the key's glyph name under kPrefabFolder.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class ControlHint : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabFolder = "builtin/riposte/ui/hints/";
  static constexpr const char* kIconFolder = "builtin/riposte/ui/glyphs/";

  int32_t keyCode = -1;
  int32_t iconIndex = 0;
  // Shows the glyph; may be empty.
  engine::Ref<ResolutionImage> icon;

  int32_t GetKeyCode() const { return keyCode; }
  int32_t GetIconIndex() const { return iconIndex; }
  // Stores the style and reloads the icon when it changed.
  void SetIconIndex(int32_t index);
  // kIconFolder + glyph name + "_" + style.
  std::string IconPath() const;
  static bool IsSpecialKey(const ControlHint& hint);

  // A copy of the key's hint prefab with the style applied; none (one error naming the key)
  // when the key has no prefab.
  static engine::Ref<ControlHint> Create(int32_t keyCode, int32_t iconStyle);

  // One prefab per action code of the input table (a rect with the hint and an icon child).
  static void RegisterPrefabs();

  std::string DumpState() const override;
};

}  // namespace riposte
