#pragma once
// The bonus cell with its percentage. Main thread.
#include <any>
#include <cstdint>

#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

// A bonus: its kind (0 to 3 have icons) and its factor.
struct BonusRecord {
  int kind = 0;
  float factor = 0.0f;
};

class BonusPercentItem : public PanelBase {
 public:
  static constexpr const char* kAlias = "bonus_percent";
  static constexpr const char* kIcons[4] = {"ui/bonus/coins", "ui/bonus/gems", "ui/bonus/damage", "ui/bonus/health"};
  engine::Ref<LabelAlias> valueLabel;
  engine::Ref<ResolutionImage> icon;

  void Set(const std::any& data);
  // The label's argument: the factor as a whole percentage.
  static int64_t Percent(float factor);
};

}  // namespace riposte
