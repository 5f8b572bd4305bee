#pragma once
// The animated number of the hub's currency amounts, and the factories that build prefab-based
// widgets by kind. The prefab look-up of this game finds none, so each factory logs and gives
// none until prefabs are registered under their names.
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/engine/game_object.h"
#include "ui/widgets/control_hint.h"

namespace riposte {

struct AnimatedValue {
  AnimatedValue(double value, double minimum, double maximum)
      : current(value), minimum(minimum), maximum(maximum), target(value) {}
  double current;
  double minimum;
  double maximum;
  double target;
  double step = 1.0;
  float speed = 1.0f;
  bool flag = false;
  int counterA = 0;
  int counterB = 0;
};

class WidgetFactory {
 public:
  enum class Kind : int { Badge = 0, Counter = 1, Timer = 2 };
  static constexpr const char* kKindPrefix = "UI/Widgets/";
  static constexpr const char* kHintPrefix = "UI/Widgets/Hint";
  static constexpr const char* kFixedPrefab = "UI/Widgets/Fixed";
  // Taken off a control hint's prefab name for its instance.
  static constexpr const char* kHintNamePart = "Hint";

  static const char* KindName(Kind kind);
  static engine::Ref<engine::GameObject> Create(Kind kind);
  static engine::Ref<ControlHint> CreateControlHint(Kind kind, int32_t iconIndex);
  static engine::Ref<engine::GameObject> CreateFixed();

  // The prefabs found by name so far.
  static const std::map<std::string, engine::Ref<engine::GameObject>>& Known();

 private:
  static engine::Ref<engine::GameObject> FindPrefab(const std::string& name);
};

}  // namespace riposte
