// Another player's client profile read into a fighter: the bounded read of the packed document,
// then with the loadout built on the base definition, beside zlib's own inflate and a JSON parse
// of the same bytes (a player's five items and the 64 the reader allows).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "core/system/compression.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/json/json.h"
#include "online/profile_sync.h"
#include "profile/game_data.h"

namespace riposte {
namespace {

// Pairs of product id and category. DocumentText picks rows with i % 6, so that divisor must
// change with the number of rows.
constexpr const char* kProducts[][2] = {{"blade", "weapon"}, {"shield", "armor"}, {"helm", "helmet"},
                                        {"boots", "charm"},  {"band", "ring"},    {"potion", "plain"}};

// The catalogue's products and the base definition, made once.
void PrepareData() {
  // The library may call a benchmark function several times, for each argument and while it
  // settles the iteration count; the flag keeps the products and the definition from being added
  // again.
  static bool ready = false;
  if (ready) return;
  ready = true;
  for (const auto& [id, category] : kProducts) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
  }
  // Static because a pugixml node is only a handle into its document: the element handed over
  // below is valid only as long as this document lives.
  static pugi::xml_document definition;
  definition.load_string(
      "<fighter name='online_player' display='Player' body='fighter_a.xml' controlName='ai_normal' "
      "maxHealth='1000' level='1' v1='1' v2='1'><items><item id='blade'/></items></fighter>");
  GameData::Instance().AddDefinition(definition.document_element());
}

// The ids repeat in table order: 5 items give blade to band, while 64 give ten full rounds and
// then blade, shield, helm and boots once more.
std::string DocumentText(int items) {
  std::string text = R"({"version":2,"lastActivity":1767052800,"items":[)";
  for (int i = 0; i < items; ++i) {
    if (i > 0) text += ",";
    text += R"({"id":")" + std::string(kProducts[i % 6][0]) + R"("})";
  }
  return text + "]}";
}

Compression::Bytes Packed(int items) { return Compression::ZlibCompressText(DocumentText(items)); }

void BM_ZlibInflate(benchmark::State& state) {
  const Compression::Bytes packed = Packed(static_cast<int>(state.range(0)));
  // The zlib format does not carry the unpacked size, so it is taken from the same text before
  // packing.
  const std::size_t size = DocumentText(static_cast<int>(state.range(0))).size();
  std::vector<Bytef> out(size);
  for (auto _ : state) {
    // uncompress reads this as the room in the buffer and overwrites it with the length written,
    // so it is set again for each pass.
    uLongf length = static_cast<uLongf>(out.size());
    uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size()));
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_ZlibInflate)->Arg(5)->Arg(64);

void BM_JsonParse(benchmark::State& state) {
  const std::string text = DocumentText(static_cast<int>(state.range(0)));
  // The text is already unpacked here, so this is the cost of the JSON parse without the inflate.
  for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(text));
}
BENCHMARK(BM_JsonParse)->Arg(5)->Arg(64);

void BM_ParseClientProfile(benchmark::State& state) {
  const Compression::Bytes packed = Packed(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ProfileSync::ParseClientProfile(packed));
}
BENCHMARK(BM_ParseClientProfile)->Arg(5)->Arg(64);

void BM_ParseClientProfileAndBuildLoadout(benchmark::State& state) {
  PrepareData();
  const Compression::Bytes packed = Packed(static_cast<int>(state.range(0)));
  // One trial run before the loop: if no loadout comes out, the benchmark reports an error instead
  // of timing the failure.
  if (!ProfileSync::BuildLoadout(ProfileSync::ParseClientProfile(packed))) {
    state.SkipWithError("no loadout");
    return;
  }
  // The profile is parsed again in each pass, so the time beyond BM_ParseClientProfile at the same
  // item count is that of building the loadout.
  for (auto _ : state) benchmark::DoNotOptimize(ProfileSync::BuildLoadout(ProfileSync::ParseClientProfile(packed)));
}
BENCHMARK(BM_ParseClientProfileAndBuildLoadout)->Arg(5)->Arg(64);

}  // namespace
}  // namespace riposte
