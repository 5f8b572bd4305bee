// Applying a won fight's result (reward summary, node booking, profile rewards, scripts, the save
// request; the save itself apart) beside the reference: the same numbers written straight into
// the profile's element with the XML library.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/rules/reward_bundle.h"
#include "content/rules/text_key.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"

namespace {

using namespace riposte;

// The profile, node and fight are built over elements of the two XML documents, and pugixml nodes
// are only handles into their document. The documents are declared first so that they are
// destroyed last, after the members that refer to them.
struct Fixture {
  pugi::xml_document user;
  pugi::xml_document data;
  std::shared_ptr<MapNode> node;
  FightSetupPtr fight;
  LoadoutPtr player = std::make_shared<FighterLoadout>();
  LoadoutPtr opponent = std::make_shared<FighterLoadout>();

  Fixture() {
    user.load_string("<User id='p' coins='500' gems='20' energy='10' level='1'><Items/></User>");
    // The profile goes in before anything else, since the record added further down is reached
    // through GameData::Profile().
    GameData::SetProfile(std::make_shared<PlayerProfile>(user.first_child()));
    GameData::InstallNodeHost();
    data.load_string("<d><node><setup id='f'/></node><lose money='0'/><win money='120' count='15'/></d>");
    node = std::make_shared<MapNode>("fight", "n", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
    node->SetGroup(nullptr, "g");
    node->SetElement(data.first_child().child("node"));
    fight = node->GetFight(0);
    // The key joins the group "g", the name "n" and the setup id "f". The profile gets a child
    // record under this same key, as the user text above starts without one.
    fight->key = std::make_shared<TextKey>("g|n|f");
    GameData::Profile()->AddChildRecord(*fight->key);
    // The order matters: the losing set is at index 0 and the winning one, 120 money and a count
    // of 15, at index 1.
    fight->stageRewardSets = {std::make_shared<RewardSet>(data.first_child().child("lose"), 0, 0),
                              std::make_shared<RewardSet>(data.first_child().child("win"), 0, 0)};
  }
  // Clears the shared state while both documents still exist, because members are destroyed only
  // after this body has run.
  ~Fixture() {
    MapNodeHost::Install(nullptr);
    GameData::Reset();
    SaveScheduler::ResetForTests();
  }
};

void BM_ApplyFightResult(benchmark::State& state) {
  engine::LogCapture quiet;
  Fixture f;
  // One fixture serves the whole run, so results pile up on the same profile and its setup stays
  // outside the timing. The two fresh breakdowns per pass are inside it.
  for (auto _ : state) {
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), f.fight, f.player, f.opponent, 1,
                                std::make_shared<SideRewardBreakdown>(), 0, 0, 1.0f, 30.0f);
  }
  benchmark::DoNotOptimize(GameData::Profile()->GetCoins());
}
BENCHMARK(BM_ApplyFightResult);

void BM_Reference_WriteResultAttributes(benchmark::State& state) {
  pugi::xml_document user;
  // The attributes written below must already be here: attribute() gives an empty handle for a
  // missing name, and set_value on that writes nothing.
  user.load_string("<User id='p' coins='500' gems='20' experience='0'><Records><r name='g|n|f' complete='0'/>"
                   "</Records></User>");
  pugi::xml_node element = user.first_child();
  pugi::xml_node record = element.child("Records").child("r");
  int64_t coins = 500;
  int64_t experience = 0;
  int64_t complete = 0;
  // Totals are kept in local integers and never read back from the XML, but the attributes are
  // looked up by name on every pass. After three passes coins are 860, experience 45 and complete
  // 3.
  for (auto _ : state) {
    coins += 120;
    experience += 15;
    ++complete;
    element.attribute("coins").set_value(static_cast<long long>(coins));
    element.attribute("experience").set_value(static_cast<long long>(experience));
    record.attribute("complete").set_value(static_cast<long long>(complete));
  }
  benchmark::DoNotOptimize(element);
}
BENCHMARK(BM_Reference_WriteResultAttributes);

}  // namespace

BENCHMARK_MAIN();
