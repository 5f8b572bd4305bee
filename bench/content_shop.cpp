// The catalogue of 4,000 products spread over the nine categories, with content children, groups
// and a named list, loaded beside the parse of the same text (the load's own share is the
// difference); the product file of 1000 products with 20 stats and 3 levels each read into the catalogue and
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
#include "raw_parse.h"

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

std::string CatalogueFile() {
  std::string text = "<products>";
  for (int p = 0; p < 4000; ++p) {
    const std::string id = "p" + std::to_string(p);
    text += "<product id='" + id + "' category='" + std::string(riposte::catalog_names::kCategories[p % 9]) +
            "' coins='" + std::to_string(100 + p) + "' gems='" + std::to_string(p % 40) + "' saleKey='s" +
            std::to_string(p % 7) + "' unlockKey='k" + std::to_string(p % 5) + "'>";
    if (p % 4 == 0) text += "<content name='" + id + "'><item id='p1' amount='2'/><currency id='gems' amount='5'/></content>";
    text += "</product>";
  }
  text += "<groups>";
  for (int g = 0; g < 100; ++g) text += "<group name='g" + std::to_string(g) + "'><item id='p1'/><item id='p2'/></group>";
  text += "</groups><lists><list name='spotlight'>";
  for (int i = 0; i < 50; ++i) text += "<item id='p" + std::to_string(i * 80) + "'/>";
  return text + "</list></lists></products>";
}

void BM_CatalogueLoad4000(benchmark::State& state) {
  ::engine::LogCapture quiet;
  const std::string text = CatalogueFile();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    riposte::ShopCatalog::Instance().Load(doc.child("products"));
    benchmark::DoNotOptimize(riposte::ShopCatalog::Instance().Groups().size());
  }
  riposte::ShopCatalog::ResetForTests();
}
BENCHMARK(BM_CatalogueLoad4000)->Unit(benchmark::kMillisecond);

void BM_ReferenceCatalogueParse4000(benchmark::State& state) {
  const std::string text = CatalogueFile();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(doc.first_child());
  }
}
BENCHMARK(BM_ReferenceCatalogueParse4000)->Unit(benchmark::kMillisecond);

// The catalogue read from a parsed document and the parse of the same text in turns, so that
// both share the moment of a loaded machine (goal: the read within 10 times the parse).
void BM_CatalogueRead4000BesideParse(benchmark::State& state) {
  ::engine::LogCapture quiet;
  const std::string text = CatalogueFile();
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size());
  bench_support::Paired(
      state,
      [&] {
        riposte::ShopCatalog::Instance().Load(doc.child("products"));
        benchmark::DoNotOptimize(riposte::ShopCatalog::Instance().Groups().size());
      },
      [&] { bench_support::RawParseOnce(text); });
  riposte::ShopCatalog::ResetForTests();
}
BENCHMARK(BM_CatalogueRead4000BesideParse)->Unit(benchmark::kMillisecond);

// The product file with its fight values and levels, read and rounded beside its parse.
void BM_CatalogueReadAndRoundBesideParse(benchmark::State& state) {
  ::engine::LogCapture quiet;
  LoadStatDefinitions();
  const std::string text = ProductFile();
  const std::vector<std::string> stats = StatNames();
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size());
  bench_support::Paired(
      state,
      [&] {
        riposte::ShopCatalog::Instance().Load(doc.child("products"), stats);
        riposte::ShopItem::RoundAllPrices(0);
        benchmark::DoNotOptimize(riposte::ShopCatalog::Instance().Products().size());
      },
      [&] { bench_support::RawParseOnce(text); });
  riposte::ShopCatalog::ResetForTests();
  riposte::RuleState::ResetForTests();
}
BENCHMARK(BM_CatalogueReadAndRoundBesideParse)->Unit(benchmark::kMillisecond);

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
