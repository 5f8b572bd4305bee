// A generated 200-step stage from its trigger to its end: profile writes (timers, currencies,
// entries, tutorial progress), branches with nested chains, pointer hides and plain steps, all
// finishing inside their starts, beside the same number of empty steps through the same fire
// and queue (the reference: the chain and runtime alone). A second mix holds the variable, item
// and purchase steps: variables in their scopes, named profile entries, items given and taken,
// a loop over a list, and a pack and a gift whose answers come at once. Times are per step.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "core/util/template_text.h"
#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/player_messages.h"
#include "protocol/store_messages.h"
#include "quests/quest_hosts.h"
#include "quests/script_runtime.h"
#include "quests/scripted_step.h"
#include "quests/steps/loop_steps.h"
#include "rules/pack_shop.h"
#include "ui/templates/template_context.h"

namespace riposte {
namespace {

constexpr int kSteps = 200;

// The steps cycle through these; a branch counts as one step of the stage.
const char* const kMixed[] = {
    "<setTimer name='t{0}' value='3600'/>",
    "<addCurrency type='tokens' value='1'/>",
    "<setProfileEntry name='bench|e{0}' active='true' state='1' entryValue='{0}'/>",
    "<conditional><conditions>1</conditions><then><empty/><finishAtOnce/></then><else><empty/></else></conditional>",
    "<advanceTutorial value='first'/>",
    "<hidePointer/>",
    "<setProfileString name='bench'/>",
    "<selectListEntry key='bench|e{0}'/>",
};

const char* const kProfileKinds[] = {
    "<setVariable name='v{0}' value='{0}'/>",
    "<setVariable name='s{0}' value='{0}' scope='temporary'/>",
    "<setVariable name='l{0}' value='{0}' scope='stage'/>",
    "<profileAttribute name='entry{0}' value='1'/>",
    "<giveItems id='blade' count='1'/>",
    "<giveItems id='blade' count='-1'/>",
    "<forEachStage type='productList' name='bench_item'/>",
    "<buyPack itemId='freePack'><yes><empty/></yes><no><empty/></no></buyPack>",
    "<receiveGift name='g{0}'><yes><empty/></yes><no><empty/></no></receiveGift>",
    "<markHintShown value='clan_window'/>",
};

enum class Mix { Mixed, ProfileKinds, Empty };

std::string StageText(Mix mix) {
  std::string text = "<stage name='bench' repeatable='true' noRestore='1'><triggers><scriptTrigger/></triggers><steps>";
  for (int i = 0; i < kSteps; ++i) {
    std::string step = mix == Mix::Mixed          ? kMixed[i % (sizeof(kMixed) / sizeof(kMixed[0]))]
                       : mix == Mix::ProfileKinds ? kProfileKinds[i % (sizeof(kProfileKinds) / sizeof(kProfileKinds[0]))]
                                                  : "<empty/>";
    for (std::size_t at = step.find("{0}"); at != std::string::npos; at = step.find("{0}")) {
      step.replace(at, 3, std::to_string(i % 16));
    }
    text += step;
  }
  return text + "</steps></stage>";
}

// A server that answers at once: the pack is free and bought, the gift brings one gem.
class AnsweringPackHost : public PackShopHost {
 public:
  std::optional<PackEntry> FindPack(const std::string& name) override { return PackEntry{name, 0, {}, false, ""}; }
  int SendBuyPack(const protocol::BuyPackRequest&, int, std::function<void(const PackAnswer&)> done) override {
    PackAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::BuyPackResponse>();
    answer.response->set_loot(std::make_shared<protocol::Loot>());
    done(answer);
    return 1;
  }
};

class AnsweringStepHooks : public StepHooks {
 public:
  void SendGiftRequest(const protocol::Str&, std::function<void(const GiftAnswer&)> done) override {
    GiftAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::ReceiveGiftResponse>();
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_gems(1);
    answer.response->set_loot(loot);
    done(answer);
  }
  void ShowLootReward(const protocol::Loot&) override {}
  void RefreshHub() override {}
};

void RunStage(benchmark::State& state, Mix mix) {
  ScriptedStep::RegisterBuiltInKinds();
  TemplateContext::InstallAsTemplateContext();
  QuestHosts::Modify(
      [&](QuestHosts& hosts) { hosts.steps = std::make_shared<AnsweringStepHooks>(); });
  PackShop::Instance().SetHost(std::make_shared<AnsweringPackHost>());
  auto blade = std::make_shared<ShopItem>();
  blade->Id = "blade";
  blade->Category = "weapon";
  ShopCatalog::Instance().Add(blade);
  ShopCatalog::Instance().GetListByName(ForEachStageStep::kProductList) = {blade, blade};
  pugi::xml_document profileDocument;
  GameData::SetProfile(std::make_shared<PlayerProfile>(profileDocument.append_child("User")));
  pugi::xml_document document;
  document.load_string(StageText(mix).c_str());
  pugi::xml_document itemDocument;
  itemDocument.load_string("<stage name='bench_item' noRestore='1'><steps><empty/></steps></stage>");
  ScriptRuntime& runtime = ScriptRuntime::Instance();
  runtime.AddByType(std::make_unique<QuestStage>(itemDocument.first_child(), "bench.xml"));
  QuestStage* stage = runtime.AddByType(std::make_unique<QuestStage>(document.first_child(), "bench.xml"));
  int completed = 0;
  stage->AddHandler(QuestStage::kCompleted, EventMap<QuestStage*>::Callback(stage, [&completed](QuestStage*) { ++completed; }));
  for (auto _ : state) {
    runtime.Fire(9);
    runtime.RunPending();
    runtime.RunQueue();
  }
  if (completed != static_cast<int>(state.iterations())) state.SkipWithError("the stage did not run to its end");
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kSteps),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ScriptRuntime::DestroyInstance();
  TemplateText::ResetForTests();
  TextTemplate::ClearCache();
  GameData::Reset();
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
  PackShop::ResetForTests();
  ShopCatalog::ResetForTests();
}

void BM_GeneratedStageFireToEnd(benchmark::State& state) { RunStage(state, Mix::Mixed); }
BENCHMARK(BM_GeneratedStageFireToEnd)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ProfileKindsStageFireToEnd(benchmark::State& state) { RunStage(state, Mix::ProfileKinds); }
BENCHMARK(BM_ProfileKindsStageFireToEnd)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptyStepStageFireToEndReference(benchmark::State& state) { RunStage(state, Mix::Empty); }
BENCHMARK(BM_EmptyStepStageFireToEndReference)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
