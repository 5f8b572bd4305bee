#pragma once
// What a fighter showcase puts on the shown fighter in one of its contexts: the product of a
// catalogue key in a named slot (the shop's showcase tries an item on). Read from the master
// configuration; a context without a record puts nothing on.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct ShowcaseOffer {
  std::string context;
  std::string slot;
  std::string productKey;
};

class ShowcaseOffers {
 public:
  static constexpr std::size_t kMaxOffers = 32;
  static constexpr const char* kOfferElement = "offer";
  static constexpr const char* kContextAttribute = "context";
  static constexpr const char* kSlotAttribute = "slot";
  static constexpr const char* kProductAttribute = "product";

  // The record of the context, or none.
  static const ShowcaseOffer* Find(const std::string& context);
  // <showcaseOffers><offer context="shop" slot="weapon" product="spear"/></showcaseOffers>: the
  // offers in order, at most kMaxOffers; one without a context, slot or product is skipped and
  // logged, a second one of a context is ignored.
  static void Load(pugi::xml_node section);
  static const std::vector<ShowcaseOffer>& All();
  static void ResetForTests();
};

}  // namespace riposte
