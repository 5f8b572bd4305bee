#pragma once
// The hub's settings: the promo button's outside address, how long the offer info stays up,
// the aspect mapping of the aspect-dependent elements, the toggle button's two sprites and the
// level tooltip's aliases; and, read with them from the configuration's hub section, the items
// the hub counts. Held here, below the hub, because the configuration reads it.
#include <string>

#include <pugixml.hpp>

#include "core/util/eased_range.h"

namespace riposte {

struct HubSettings {
  std::string promoUrl = "https://riposte.example/promo";
  float offerInfoSeconds = 3.0f;
  // Wider screens than 4:3 give the side elements room: 0 at 4:3, 120 from 16:9 up.
  EasedRange aspectMapping{1.3333334f, 1.7777778f, 0.0f, 120.0f, 1, true};
  std::string toggleOnSprite = "ui/hub/toggle_on";
  std::string toggleOffSprite = "ui/hub/toggle_off";
  std::string levelProgressAlias = "hub_level_progress";
  std::string levelMaxAlias = "hub_level_max";

  static HubSettings& Get() {
    static HubSettings settings;
    return settings;
  }
  // The section's attributes replace the settings they name (a malformed number keeps the
  // value); its tracked children, when there are any, replace the tracked items. At most
  // kMaxTracked are taken.
  static constexpr int kMaxTracked = 32;
  static void Load(pugi::xml_node section);
  static void ResetForTests() { Get() = HubSettings(); }
};

}  // namespace riposte
