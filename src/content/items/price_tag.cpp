/*
 * Builds a timed sale offer whose price text arrives in two parts.
 */
#include <utility>

#include "content/items/shop_item.h"

namespace riposte {

// The parts come in reverse order: secondPart "99" and firstPart "4." join to "4.99". PriceNumber
// reads PriceText, so the class must declare PriceText before it.
SaleOffer::SaleOffer(std::string id, std::string secondName, int64_t endTime, int64_t amount,
                     const std::string& secondPart, const std::string& firstPart,
                     std::shared_ptr<const void> source, bool firstFlag, bool secondFlag,
                     bool thirdFlag)
    : Label(std::move(secondName)),
      StoreProductId(std::move(id)),
      PriceText(firstPart + secondPart),
      PriceNumber(PriceText),
      ShowFlag(secondFlag),
      Amount(amount),
      EndTime(endTime),
      Timed(true),
      Flag1(firstFlag),
      Flag3(thirdFlag),
      Source(std::move(source)) {}

}  // namespace riposte
