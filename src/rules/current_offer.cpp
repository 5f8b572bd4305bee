/*
 * Keeps the one current offer in a function-local static: null until Set, and setting null empties
 * it again.
 */
#include "rules/current_offer.h"

namespace riposte {

namespace {
std::shared_ptr<CurrentOffer>& Slot() {
  static std::shared_ptr<CurrentOffer> offer;
  return offer;
}
}  // namespace

std::shared_ptr<CurrentOffer> CurrentOffer::Get() { return Slot(); }
void CurrentOffer::Set(std::shared_ptr<CurrentOffer> offer) { Slot() = std::move(offer); }

}  // namespace riposte
