// The developer's catalogue report: the lists a filter names, one line per product.
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

constexpr std::string_view kFilterPrefix = "Catalogue report for '";
constexpr std::string_view kFilterSuffix = "'";
constexpr std::string_view kHeadingSuffix = " products";
constexpr std::string_view kLinePrefix = "  #";

// One line: the product's id and title, its prices and what it carries.
std::string Describe(const ShopItem& item) {
  std::string text = item.Id + " '" + item.Title + "'";
  // Values that are zero or empty are left out, so an item 'Blade' with id blade, 100 coins and
  // level 3 gives "blade 'Blade' coins 100 level 3". The prices are the item's plain fields, not
  // the price getters, so a running sale does not change them.
  if (item.CoinPrice > 0) text += " coins " + engine::FormatInt(item.CoinPrice);
  if (item.GemPrice > 0) text += " gems " + engine::FormatInt(item.GemPrice);
  if (item.SkipPrice > 0) text += " renew " + engine::FormatInt(item.SkipPrice);
  if (item.Duration > 0) text += " rented " + engine::FormatInt(item.Duration) + " s";
  if (!item.StoreProductId.empty()) text += " store " + item.StoreProductId + " " + item.StorePriceText;
  if (!item.Kind.empty()) text += " kind " + item.Kind;
  if (!item.UnlockKey.empty()) text += " key " + item.UnlockKey;
  if (item.PlayerLevel > 0) text += " level " + engine::FormatInt(item.PlayerLevel);
  if (!item.ContentEntries.empty()) text += " holds " + engine::FormatInt(static_cast<int64_t>(item.ContentEntries.size()));
  if (item.IsNew()) text += " new";
  return text;
}

// The log and the returned text get the same lines in the same order; the line break is added only
// to the text.
void Emit(std::string& report, const std::string& line) {
  Log::Info(line);
  report += line;
  report += '\n';
}

}  // namespace

// The filter is lowered once and each list is printed when its keyword occurs anywhere in it. One
// filter can therefore name several lists, and one without a keyword gives only the opening line.
std::string ShopCatalog::WriteReport(std::string_view filter) const {
  const std::string lowered = StringUtils::ToLowerText(filter);
  std::string report;
  Emit(report, std::string(kFilterPrefix) + lowered + std::string(kFilterSuffix));
  const auto list = [&](std::string_view keyword, const std::vector<std::shared_ptr<ShopItem>>& products) {
    // Only the filter is lowered, so a keyword must itself be in lower case to be found.
    if (lowered.find(keyword) == std::string::npos) return;
    // The count includes null entries, which the loop skips, so it can exceed the lines that
    // follow.
    Emit(report, std::string(keyword) + ": " + engine::FormatInt(static_cast<int64_t>(products.size())) +
                     std::string(kHeadingSuffix));
    for (std::size_t i = 0; i < products.size(); ++i) {
      if (!products[i]) continue;
      // The number is the place in the list, not a running count: with a null at place 1 the lines
      // are #0 and #2.
      Emit(report, std::string(kLinePrefix) + engine::FormatInt(static_cast<int64_t>(i)) + " " + Describe(*products[i]));
    }
  };
  // The names and the lists are parallel: entry i of kCategories is the keyword for
  // categories_[i].
  for (std::size_t i = 0; i < kCategoryCount; ++i) list(catalog_names::kCategories[i], categories_[i]);
  std::vector<std::shared_ptr<ShopItem>> stored;
  for (const auto& product : GetStoreProducts()) {
    // GetStoreProducts leaves null entries out, so the handle is used without a test.
    if (!product->StoreProductId.empty()) stored.push_back(product);
  }
  list(catalog_names::kReportStoreKeyword, stored);
  return report;
}

}  // namespace riposte
