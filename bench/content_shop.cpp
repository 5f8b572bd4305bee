// The product file of 1000 products with 20 stats and 3 levels each read into the catalogue and
// its coin prices rounded, beside pugixml's parse of the same text; and the current price of a
// product on sale with its level variant, beside the plain float product of the same numbers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "platform/engine/debug.h"

namespace {

std::vector<std::string> StatNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("stat" + std::to_string(i));
  return names;
}

std::string ProductFile() {
  std::string text = "<products>";
  const std::vector<std::string> stats = StatNames();
  for (int p = 0; p < 1000; ++p) {
    text += "<product id='p" + std::to_string(p) + "' category='weapon' coins='" + std::to_string(100 + p) + "'";
    for (const auto& stat : stats) text += " " + stat + "='" + std::to_string(p % 50) + "'";
    text += "><levels>";
    for (int l = 1; l <= 3; ++l) {
      text += "<level level='" + std::to_string(l) + "' playerLevel='" + std::to_string(l * 2) + "' coins='" +
              std::to_string(200 * l + p) + "' stat0='" + std::to_string(l * 10) + "'/>";
    }
    text += "</levels></product>";
  }
  return text + "</products>";
}

void LoadStatDefinitions() {
  std::string section = "<s>";
  for (const auto& name : StatNames()) section += "<stat name='" + name + "'/>";
  section += "</s>";
  pugi::xml_document doc;
  doc.load_string(section.c_str());
  riposte::RuleState::LoadStatDefinitions(doc.child("s"));
}

void BM_CatalogueLoadAndRound(benchmark::State& state) {
  ::engine::LogCapture quiet;
  LoadStatDefinitions();
  const std::string text = ProductFile();
  const std::vector<std::string> stats = StatNames();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    riposte::ShopCatalog::Instance().Load(doc.child("products"), stats);
    riposte::ShopItem::RoundAllPrices(0);
    benchmark::DoNotOptimize(riposte::ShopCatalog::Instance().Products().size());
  }
  riposte::ShopCatalog::ResetForTests();
  riposte::RuleState::ResetForTests();
}
BENCHMARK(BM_CatalogueLoadAndRound)->Unit(benchmark::kMillisecond);

void BM_ReferencePugixmlParse(benchmark::State& state) {
  const std::string text = ProductFile();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(doc.first_child());
  }
}
BENCHMARK(BM_ReferencePugixmlParse)->Unit(benchmark::kMillisecond);

void BM_SalePriceOfAVariant(benchmark::State& state) {
  auto item = std::make_shared<riposte::ShopItem>();
  item->Id = "p";
  item->GemPrice = 200;
  item->CoinPrice = 50;
  item->Levels.emplace_back(2, 1);
  auto sale = std::make_shared<riposte::SaleOffer>("", "", 0, 0, "150", "", 0, 0);
  sale->Timed = false;
  (*item->LevelSales)[2] = sale;
  const auto variant = item->GetVariantByLevel(2);
  for (auto _ : state) benchmark::DoNotOptimize(variant->GetPrice() + variant->GetCoinPrice());
}
BENCHMARK(BM_SalePriceOfAVariant);

void BM_ReferenceFloatProduct(benchmark::State& state) {
  volatile float base = 200.0f, sale = 150.0f;
  volatile int64_t gems = 200, coins = 50;
  for (auto _ : state) {
    const float ratio = sale / base;
    benchmark::DoNotOptimize(static_cast<int64_t>(static_cast<float>(gems) * ratio) +
                             static_cast<int64_t>(static_cast<float>(coins) * ratio));
  }
}
BENCHMARK(BM_ReferenceFloatProduct);

}  // namespace

BENCHMARK_MAIN();
