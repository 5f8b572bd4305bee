/*
 * Keeps the offers in one process-wide list that Load replaces and Find searches by context. Load
 * builds the new list aside, so the old one stays until the section has been read. A section
 * without usable offers leaves the list empty.
 */
#include "content/config/showcase_offers.h"

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

std::vector<ShowcaseOffer>& Offers() {
  static std::vector<ShowcaseOffer> offers;
  return offers;
}

}  // namespace

// The pointer refers into the shared list and must not be kept across Load or ResetForTests.
const ShowcaseOffer* ShowcaseOffers::Find(const std::string& context) {
  for (const ShowcaseOffer& offer : Offers()) {
    if (offer.context == context) return &offer;
  }
  return nullptr;
}

const std::vector<ShowcaseOffer>& ShowcaseOffers::All() { return Offers(); }

void ShowcaseOffers::ResetForTests() { Offers().clear(); }

void ShowcaseOffers::Load(pugi::xml_node section) {
  std::vector<ShowcaseOffer> offers;
  for (pugi::xml_node node : section.children(kOfferElement)) {
    if (offers.size() >= kMaxOffers) {
      Log::Warning("Showcase offers: only the first offers are read");
      break;
    }
    ShowcaseOffer offer;
    offer.context = XmlUtils::GetString(node.attribute(kContextAttribute));
    offer.slot = XmlUtils::GetString(node.attribute(kSlotAttribute));
    offer.productKey = XmlUtils::GetString(node.attribute(kProductAttribute));
    if (offer.context.empty() || offer.slot.empty() || offer.productKey.empty()) {
      Log::Warning("Showcase offers: an offer without its context, slot or product is skipped");
      continue;
    }
    bool known = false;
    // The first offer of a context wins; duplicates and incomplete offers do not count towards the
    // limit.
    for (const ShowcaseOffer& earlier : offers) known = known || earlier.context == offer.context;
    if (known) continue;
    offers.push_back(std::move(offer));
  }
  Offers() = std::move(offers);
}

}  // namespace riposte
