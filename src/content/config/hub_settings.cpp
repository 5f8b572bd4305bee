/*
 * Copies the hub section into the shared settings and replaces the tracked item list when the
 * section supplies one.
 */
#include "content/config/hub_settings.h"

#include <memory>
#include <vector>

#include "content/config/tracked_items.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

void HubSettings::Load(pugi::xml_node section) {
  HubSettings& s = Get();
  // The current value is passed as the default, so an absent attribute keeps it and loads can be
  // layered.
  s.promoUrl = XmlUtils::GetString(section.attribute("promoUrl"), s.promoUrl);
  s.offerInfoSeconds = XmlUtils::GetFloat(section.attribute("offerInfoSeconds"), s.offerInfoSeconds);
  if (pugi::xml_node aspect = section.child("aspect")) {
    s.aspectMapping.inputFrom = XmlUtils::GetFloat(aspect.attribute("fromAspect"), s.aspectMapping.inputFrom);
    s.aspectMapping.inputTo = XmlUtils::GetFloat(aspect.attribute("toAspect"), s.aspectMapping.inputTo);
    s.aspectMapping.outputFrom = XmlUtils::GetFloat(aspect.attribute("from"), s.aspectMapping.outputFrom);
    s.aspectMapping.outputTo = XmlUtils::GetFloat(aspect.attribute("to"), s.aspectMapping.outputTo);
  }
  // Collected apart from the live list, so a section without tracked children leaves the earlier
  // items in place.
  std::vector<std::shared_ptr<const TrackedItem>> tracked;
  int seen = 0;
  for (pugi::xml_node item : section.children("tracked")) {
    // Counts before comparing: the 32nd item is taken, and the 33rd logs once and ends the loop.
    if (++seen > kMaxTracked) {
      Log::Error("The hub section tracks more items than the hub counts; the rest are left out");
      break;
    }
    TrackedItem entry;
    entry.displayKind = XmlUtils::GetInt(item.attribute("kind"), 0);
    entry.iconPath = XmlUtils::GetString(item.attribute("icon"));
    entry.productId = XmlUtils::GetString(item.attribute("product"));
    tracked.push_back(std::make_shared<const TrackedItem>(std::move(entry)));
  }
  if (!tracked.empty()) TrackedItems::Set(std::move(tracked));
}

}  // namespace riposte
