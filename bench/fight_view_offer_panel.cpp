// The panel before a fight: a show of one of a hundred entries and its frame (a player stepping
// through a list), beside making the panel's tree from its prefab and taking it away; and a
// reward strip of twenty entries filled and laid out every frame, beside twenty plain icon and
// amount objects made and taken away each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench_assets.h"
#include "content/rules/reward_bundle.h"
#include "device/resources.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/offer_panel.h"
#include "fight_view/pre_fight_prefabs.h"
#include "fight_view/reward_strip.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "scene_frames.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using bench::Frame;

constexpr int kEntries = 100;
constexpr int kStripEntries = 20;

using bench::NewCanvas;
using bench::StartClock;

// A hundred entries of the types a list mixes, each with one set-up and two stage rewards.
std::string HundredEntries() {
  // Indexed by i % 8, so neighbours in the list always differ in type. A hundred entries make
  // twelve full rounds and four more, which gives the first four types 13 entries and the others
  // 12.
  const char* types[] = {"duel", "tower", "training", "bonus", "special", "clan", "season", "quest"};
  std::string text = "<groups><group name=\"bench\" title=\"bench\">";
  for (int i = 0; i < kEntries; ++i) {
    const std::string id = "e" + std::to_string(i);
    text += std::string("<entry type=\"") + types[i % 8] + "\" name=\"" + id + "\" text1=\"node\" text4=\"camp_title\">";
    text += "<setup id=\"s\" rounds=\"1\" roundTime=\"60\" text3=\"camp_title\"><rewards>";
    text += "<reward count=\"5\"><currency id=\"tokens\" amount=\"3\" /></reward>";
    text += "<reward count=\"20\"><currency id=\"tokens\" amount=\"6\" /></reward>";
    text += "</rewards></setup></entry>";
  }
  return text + "</group></groups>";
}

// Installs the profile and the node host globally and keeps the XML alive behind them. Pugixml
// nodes are bare handles into their document, so user and doc have to outlive whatever was built
// from their nodes. An object of this type must stay in scope for as long as its entries are
// shown.
struct Entries {
  pugi::xml_document user;
  pugi::xml_document doc;
  std::vector<MapNodePtr> list;
  Entries() {
    user.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(user.first_child()));
    GameData::Instance().FillTypeNames();
    GameData::InstallNodeHost();
    doc.load_string(HundredEntries().c_str());
    // Each group goes to the shared first groups, and its entries are also flattened into list, so
    // the timed loop reaches one by index without walking groups.
    for (const auto& group : GameData::Instance().ReadEntryGroups(doc.child("groups"))) {
      GameData::GetFirstGroups().push_back(group);
      for (const auto& entry : group->Entries) list.push_back(entry);
    }
  }
  // The body runs before the members are destroyed, so the global state is dropped while user and
  // doc still hold the nodes it was built from.
  ~Entries() {
    MapNodeHost::Install(nullptr);
    GameData::Reset();
  }
};

// Times one Show plus one frame on a panel that lives through the whole run. Building the tree
// stays outside the loop, as that is what the reference below measures.
void BM_OfferPanelShowOfHundredEntries(benchmark::State& state) {
  auto clock = StartClock();
  Localization::ResetForTests();
  Localization::Init();
  {
    // The inner scope ends the entries, the canvas and the panel references before the popup,
    // localization and engine resets that follow it.
    Entries entries;
    OfferPanel::RegisterPrefabs();
    auto canvas = NewCanvas();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(OfferPanel::kPrefab), canvas->transform(), false);
    go->SetActive(true);
    auto panel = go->GetComponent<OfferPanel>();
    // One untimed frame lets the new tree go through its first frame before measuring starts.
    Frame(*clock);
    std::size_t next = 0;
    for (auto _ : state) {
      panel->Show(entries.list[next]);
      // Steps 0, 1, ... 99 and back to 0. The wrap goes from a bonus entry (99 % 8 = 3) to a duel,
      // so it is a change of type too.
      next = (next + 1) % entries.list.size();
      Frame(*clock);
      benchmark::DoNotOptimize(panel->GetCurrent().get());
    }
    // The panel was instantiated under the canvas, so this takes both away, while the entries
    // still exist.
    engine::Object::DestroyImmediate(canvas);
  }
  PopupBase::ClearForTests();
  Localization::ResetForTests();
  engine::EngineHost::ResetForTests();
}
// Five repetitions are run and just their aggregates, such as mean, median and deviation, are
// printed.
BENCHMARK(BM_OfferPanelShowOfHundredEntries)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The reference: the same tree built plainly from its prefab, one frame, taken away.
void BM_OfferPanelTreeBuiltReference(benchmark::State& state) {
  auto clock = StartClock();
  Localization::ResetForTests();
  Localization::Init();
  OfferPanel::RegisterPrefabs();
  auto canvas = NewCanvas();
  Frame(*clock);
  for (auto _ : state) {
    // Instantiate, activate, one frame and destroy are all timed. The canvas is made once outside
    // the loop, and no entry is shown, so the figure is for the tree alone.
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(OfferPanel::kPrefab), canvas->transform(), false);
    go->SetActive(true);
    Frame(*clock);
    engine::Object::DestroyImmediate(go);
  }
  engine::Object::DestroyImmediate(canvas);
  PopupBase::ClearForTests();
  Localization::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_OfferPanelTreeBuiltReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// --- the strip ---

RewardBundle TwentyPieces(pugi::xml_document& doc) {
  // Each piece is built from an element that points into the caller's doc, which is why doc is
  // passed in: it has to outlive the returned bundle.
  RewardBundle bundle;
  auto root = doc.append_child("reward");
  for (int i = 0; i < kStripEntries; ++i) {
    auto element = root.append_child("currency");
    auto piece = std::make_shared<NamedAmountPiece>(2, element);
    // The element carries no attributes, so name and amount are set by hand: c0 with 100 up to c19
    // with 119, each entry distinct.
    piece->name = "c" + std::to_string(i);
    piece->amount = 100 + i;
    bundle.currencyPieces.push_back(piece);
  }
  return bundle;
}

void BM_RewardStripOfTwentyFilledEachFrame(benchmark::State& state) {
  auto clock = StartClock();
  // The prefab has to be registered before Template can look it up below.
  PreFightPrefabs::Register();
  RewardStrip::Source source;
  // Every name gets the same icon path, so the entries differ by name and amount and not by
  // picture.
  source.itemIcon = [](const std::string&) -> std::optional<std::string> { return std::string("ui/currencies/tokens"); };
  FightViewHosts::Modify([&](FightViewHosts& hosts) {
    // make_shared copies source, so the hosts hold their own object and do not depend on the local
    // one.
    hosts.rewardStrip = std::make_shared<RewardStrip::Source>(source);
  });
  pugi::xml_document doc;
  const RewardBundle bundle = TwentyPieces(doc);
  auto canvas = NewCanvas();
  auto go = engine::Object::Instantiate(engine::Prefabs::Template(PreFightPrefabs::kRewardStripPrefab), canvas->transform(),
                                        false);
  go->SetActive(true);
  auto strip = go->GetComponent<RewardStrip>();
  Frame(*clock);
  for (auto _ : state) {
    // The same bundle is filled in on each pass, so from the second pass on this measures
    // refilling a strip that already holds twenty entries.
    strip->Fill(0, 0, bundle, 105.0f, 200.0f);
    Frame(*clock);
    benchmark::DoNotOptimize(strip.get());
  }
  engine::Object::DestroyImmediate(canvas);
  RewardStrip::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_RewardStripOfTwentyFilledEachFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The reference: twenty objects of an icon and an amount made under a row, a frame, taken away.
void BM_TwentyIconAmountObjectsEachFrameReference(benchmark::State& state) {
  auto clock = StartClock();
  auto canvas = NewCanvas();
  // The helper receives state and runs the timed loop itself. It gets the same count as the strip,
  // so the two times compare directly.
  bench::IconAmountObjectsEachFrame(state, *clock, canvas->transform(), kStripEntries);
  engine::Object::DestroyImmediate(canvas);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_TwentyIconAmountObjectsEachFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
