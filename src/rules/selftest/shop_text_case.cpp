/*
 * Writes a test word into a catalogue product, lets the template read it back, and restores the
 * product's text on destruction. GenerateArguments has to run before each rendering, since
 * ComputeExpected answers from the index it leaves. Product keeps the saved text tied to the
 * product it came from.
 */
#include "rules/selftest/shop_text_case.h"

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "core/selftest/self_test_suite.h"
#include "rules/selftest/check_texts.h"

namespace riposte {

namespace ct = check_texts;

ShopTextTestCase::~ShopTextTestCase() {
  if (!ownText_) return;
  if (const std::shared_ptr<ShopItem> item = product_.lock()) item->DisplayText4 = *ownText_;
}

std::shared_ptr<ShopItem> ShopTextTestCase::Product() {
  // Kept while the catalogue keeps it; a reloaded catalogue is searched again.
  if (std::shared_ptr<ShopItem> kept = product_.lock()) return kept;
  std::shared_ptr<ShopItem> found = ShopCatalog::Instance().FindById(ct::kShopTextProduct);
  product_ = found;
  // The saved text belonged to the former product; kept, it would be written into the new one.
  ownText_.reset();
  return found;
}

TestValue ShopTextTestCase::PostProcess(const std::string& rendered) {
  std::string kept;
  for (char c : rendered) {
    if (ct::kShopTextStripped.find(c) == std::string_view::npos) kept += c;
  }
  // If no letter or space is in the stripped set, "  red cap" gives "red"; a text of spaces alone
  // gives an empty one.
  const size_t start = kept.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  const size_t end = kept.find(' ', start);
  return kept.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ShopTextTestCase::TemplateText() { return std::string(ct::kShopTextTemplate); }

void ShopTextTestCase::GenerateArguments() {
  index_ = (index_ + 1) % kWordCount;
  const std::shared_ptr<ShopItem> item = Product();
  if (!item) return;
  // Saved before the first write only; later the product already holds a test word.
  if (!ownText_) ownText_ = item->DisplayText4;
  item->DisplayText4 = std::string(ct::kShopTextWords[static_cast<size_t>(index_)]);
}

TestValue ShopTextTestCase::ComputeExpected() {
  return std::string(ct::kShopTextWords[static_cast<size_t>(index_)]);
}

void ShopTextTestCase::Register() {
  TemplateSelfTest::RegisterCase("shopText", [] { return std::make_unique<ShopTextTestCase>(); });
}

}  // namespace riposte
