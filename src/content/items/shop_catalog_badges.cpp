/*
 * Keeps the new marks of the catalogue's products and finds, among money products on sale, the
 * dearest one and the latest end time. Marks are written through ShopItem::SetNew and read back by
 * the two counters through IsNew. The methods share products_, whose entries may be null, so each
 * walk tests the handle first.
 */
#include "content/items/shop_catalog.h"

#include <algorithm>
#include <iterator>

#include "content/rules/rule_hooks.h"
#include "platform/engine/number_format.h"

namespace riposte {

// The result is the place in kCategories, or -1 for a text that equals none of them exactly.
int ShopCatalog::CategoryIndex(std::string_view category) {
  const auto* begin = std::begin(catalog_names::kCategories);
  const auto* end = std::end(catalog_names::kCategories);
  const auto* found = std::find(begin, end, category);
  return found == end ? -1 : static_cast<int>(found - begin);
}

int ShopCatalog::CountNew() const {
  int count = 0;
  for (const auto& item : products_) {
    if (!item || !item->IsNew()) continue;
    const int category = CategoryIndex(item->Category);
    // A product of an unknown category has index -1 and is left out, as is one of the uncounted
    // category.
    if (category >= 0 && category != catalog_names::kUncountedCategory) ++count;
  }
  return count;
}

std::shared_ptr<ShopItem> ShopCatalog::BestSaleProduct(int64_t t) const {
  std::shared_ptr<ShopItem> best;
  double bestPrice = 0.0;
  for (const auto& item : products_) {
    if (!item || CategoryIndex(item->Category) != catalog_names::kMoneyCategory || !item->GetActiveSale(t)) continue;
    double price = 0.0;
    // A price that cannot be parsed counts as 0, so the product can still win when it is the first
    // on sale.
    if (!engine::TryParseDouble(item->StorePriceNumber, engine::NumberStyles::Float, price)) price = 0.0;
    // On equal prices the later product wins.
    if (!best || price >= bestPrice) {
      best = item;
      bestPrice = price;
    }
  }
  return best;
}

int64_t ShopCatalog::LatestSaleEnd(int64_t t) const {
  int64_t latest = -1;
  for (const auto& item : products_) {
    if (!item || CategoryIndex(item->Category) != catalog_names::kMoneyCategory) continue;
    const SaleOfferPtr sale = item->GetActiveSale(t);
    // A sale that is not timed has no meaningful end and is passed over; with no timed sale the
    // result stays -1.
    if (sale && sale->Timed && sale->EndTime > latest) latest = sale->EndTime;
  }
  return latest;
}

}  // namespace riposte

namespace riposte {

int ShopCatalog::CountNewInCategory(std::string_view category) const {
  int count = 0;
  for (const auto& item : products_) {
    if (item && item->IsNew() && !item->Category.empty() && item->Category == category) ++count;
  }
  return count;
}

void ShopCatalog::MarkNew(const std::shared_ptr<ShopItem>& product, bool flag, int32_t level, const KeyTest& known) {
  if (!product || product->IsHidden()) return;
  // A test handed in by the caller replaces the rule hooks entirely; an empty one falls back to
  // them.
  const bool unlocked = known ? known(product->UnlockKey) : RuleHooks::Current().IsKeyKnown(product->UnlockKey);
  // The level must match exactly: a call for level 5 leaves a product of level 4 as it was,
  // whichever way the flag goes.
  if (unlocked && level == product->PlayerLevel) product->SetNew(flag);
}

void ShopCatalog::MarkNewById(std::string_view id, bool flag, int32_t level, const KeyTest& known) {
  MarkNew(FindById(id), flag, level, known);
}

void ShopCatalog::ClearNewForKey(std::string_view key) {
  for (const auto& item : products_) {
    // A product with ShowFlag off keeps its mark here, while ClearAllNew clears it regardless.
    if (item && item->IsNew() && item->ShowFlag && item->UnlockKey == key) item->SetNew(false);
  }
}

void ShopCatalog::ClearAllNew() {
  for (const auto& item : products_) {
    if (item) item->SetNew(false);
  }
}

}  // namespace riposte
