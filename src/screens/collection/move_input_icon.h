#pragma once
// One input step of a move as a small icon: a direction arrow turned to its direction, or one
// of the two buttons. Made from a prefab under a parent; icons for a whole move (first list,
// separator, second list) come from BuildIcons.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fight/loadout/move_list.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "ui/images/resolution_image.h"

namespace riposte {

struct MoveInputPictures {
  static constexpr const char* kArrow = "ui/collection/arrow";
  static constexpr const char* kFirstButton = "ui/collection/button_first";
  static constexpr const char* kSecondButton = "ui/collection/button_second";
  static constexpr const char* kSeparator = "ui/collection/separator";
  // Followed by the count, 2 to 9.
  static constexpr const char* kCountPrefix = "ui/collection/count_";
};

class MoveInputIcon : public engine::MonoBehaviour {
 public:
  static constexpr const char* kUnknownCodeFormat = "Move input icon: no picture for input code {0}";

  // Set in the prefab.
  engine::Ref<ResolutionImage> image;

  struct Look {
    const char* picture;
    float rotation;  // degrees; the image turns by its negative
  };
  // Codes 1 to 8 are the arrow's directions, 9 and 10 the buttons; none for any other.
  static std::optional<Look> LookOf(int32_t code);

  // None (one error naming the code) for a code without a picture.
  static engine::Ref<MoveInputIcon> Create(int32_t code, const engine::Ref<engine::GameObject>& prefab,
                                           const engine::Ref<engine::Transform>& parent);
  static engine::Ref<MoveInputIcon> CreateWithImage(const std::string& picture,
                                                    const engine::Ref<engine::GameObject>& prefab,
                                                    const engine::Ref<engine::Transform>& parent, float rotation);
  // The first list's icons, a separator when that list is not empty, the second list's icons;
  // only the icons made are appended.
  static void BuildIcons(const MoveInputData& input, const engine::Ref<engine::GameObject>& prefab,
                         const engine::Ref<engine::Transform>& parent,
                         std::vector<engine::Ref<MoveInputIcon>>& out);
  // Deactivated at once and destroyed at the end of the frame; the list is emptied.
  static void DestroyIcons(std::vector<engine::Ref<MoveInputIcon>>& icons);

  void Setup(const std::string& picture, float rotation);
};

}  // namespace riposte
