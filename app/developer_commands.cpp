#include "app/developer_commands.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/debug.h"
#include "core/selftest/self_test_suite.h"
#include "online/online_services.h"
#include "fight_view/loot_samples.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "online/profile_sync.h"
#include "profile/data_packs.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/feature_hints.h"
#include "rules/game_rules.h"
#include "rules/template_evaluation.h"
#include "services/support_manager.h"
#include "ui/images/material_cache.h"
#include "ui/lists/layout_test_scene.h"
#include "ui/windows/window_helpers.h"
#include "quests/dev/developer_command_table.h"
#include "quests/dev/developer_names.h"
#include "app/developer_checks.h"

namespace riposte::app {
namespace {

constexpr const char* kEveryLoot = "every";
// The fight list's hint, the one the tutorial's end waits for besides the last step.
constexpr int kListHint = 1;

// Commands that log or act and have nothing to answer reply with an empty text.
void RegisterRunnerCommands() {
  // dumpPack,NAME[,SECOND]: the pack of the name, or of the pair, in the kind in force.
  DeveloperCommandTable::Register("dumpPack", [](const std::vector<std::string>& args) {
    std::optional<std::string> second;
    if (args.size() > 1) second = args[1];
    DataPacks::DumpPack(args.empty() ? std::string() : args[0], second);
    return std::string();
  });
  // materialCache,on|off: sprites of one texture share a material, or keep their own.
  DeveloperCommandTable::Register("materialCache", [](const std::vector<std::string>& args) {
    const std::string value = args.empty() ? std::string() : args[0];
    if (value != "on" && value != "off") {
      Log::Error("materialCache needs on or off, not '" + value + "'");
      return std::string();
    }
    MaterialCache::Instance().SetEnabled(value == "on");
    return std::string();
  });
  // testPanel: the layout container test scene of the data folder, over the screen.
  DeveloperCommandTable::Register("testPanel", [](const std::vector<std::string>&) {
    std::string error;
    if (!LayoutTestScene::Open(&error)) Log::Error("testPanel: " + error);
    return std::string();
  });
  // benchmarkPack,COUNT,STAGE,NAME[,SECOND]: times COUNT loads of a pack up to STAGE (0 read,
  // 1 decompressed, 2 every record read), nothing registered.
  DeveloperCommandTable::Register("benchmarkPack", [](const std::vector<std::string>& args) {
    if (args.size() < 3) {
      Log::Error("benchmarkPack needs a count, a stage and a name");
      return std::string();
    }
    std::optional<std::string> second;
    if (args.size() > 3) second = args[3];
    DataPacks::Benchmark(ParseUtils::IntOrDefault(args[0], 1), args[2], second,
                         ParseUtils::IntOrDefault(args[1], 2));
    return std::string();
  });
  // compareKinds,FIRST,SECOND: the pair's stored pack against its LZMA one.
  DeveloperCommandTable::Register("compareKinds", [](const std::vector<std::string>& args) {
    if (args.size() < 2) {
      Log::Error("compareKinds needs the pair's two names");
      return std::string();
    }
    DataPacks::CompareKinds(args[0], args[1]);
    return std::string();
  });
  // evaluate,TEXT: a template evaluated against the game data, logged as one line (the
  // template's own commas are its, not the command's).
  DeveloperCommandTable::Register("evaluate", [](const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
    try {
      Log::Info(DeveloperEvaluation::Evaluate(args.empty() ? NullableText() : NullableText(text)));
    } catch (const std::exception& e) {
      Log::Error(std::string("evaluate: ") + e.what());
    }
    return std::string();
  });
  // selfTests: the template self-test's cases, a thousand rounds each; the summary is the reply,
  // with the failures' report when a round failed.
  DeveloperCommandTable::Register("selfTests", [](const std::vector<std::string>&) {
    TemplateSelfTest test;
    const std::string report = test.Run();
    std::string summary = "Template self-test: " + std::to_string(TemplateSelfTest::CaseCount()) +
                          " cases, " + std::to_string(test.Passes()) + " rounds passed, " +
                          std::to_string(test.Failures()) + " failed\n";
    if (test.Failures() > 0) summary += report;
    return summary;
  });
  // enterFight,GROUP|ENTRY|SETUP: enters that set-up of the definitions as the screens do
  // (energy spent, the fight screen opened); an unknown key or a refused entry is logged.
  DeveloperCommandTable::Register("enterFight", [](const std::vector<std::string>& args) {
    const std::string key = args.empty() ? std::string() : args[0];
    FightSetupPtr setup = key.empty() ? nullptr : GameData::FindByKeyText(key);
    if (!setup) {
      Log::Error("enterFight: no fight set-up '" + key + "'");
    } else if (!GameRules::StartFight(setup, false, nullptr, true, true, false)) {
      Log::Error("enterFight: the set-up '" + key + "' was not entered");
    }
    return std::string();
  });
  // raidListSwitch[,on|off]: screen 4's switch to the online list shown to this profile (on by
  // default), as a player past the tutorial has it; without a profile it is logged.
  DeveloperCommandTable::Register("raidListSwitch", [](const std::vector<std::string>& args) {
    const std::string value = args.empty() ? std::string("on") : args[0];
    const auto& profile = GameData::Profile();
    if (value != "on" && value != "off") {
      Log::Error("raidListSwitch: on or off, not '" + value + "'");
    } else if (!profile) {
      Log::Error("raidListSwitch: no profile loaded");
    } else {
      profile->SetRaidListSwitch(value == "on");
    }
    return std::string();
  });
  // tutorialDone: the tutorial finished and the fight list's hint seen, as a player past them
  // has it (the server hears of the step once online); the chat drawer and the hub's online
  // parts wait for both. Without a profile it is logged.
  DeveloperCommandTable::Register("tutorialDone", [](const std::vector<std::string>&) {
    const auto& profile = GameData::Profile();
    if (!profile) {
      Log::Error("tutorialDone: no profile loaded");
      return std::string();
    }
    // The hint first: the step's sender refreshes what waits for both.
    FeatureHints::MarkShown(kListHint);
    profile->GetOptions().SetTutorialState(FeatureHints::kTutorialComplete, true);
    return std::string();
  });
  // showLoot[,NAME]: the data set's sample loot of the name ("every" without one) in the loot
  // reward window; an unknown name is logged.
  DeveloperCommandTable::Register("showLoot", [](const std::vector<std::string>& args) {
    const std::string name = args.empty() ? std::string(kEveryLoot) : args[0];
    const std::optional<LootSamples> samples = LootSamples::Load();
    const LootSample* sample = samples ? samples->Find(name) : nullptr;
    if (!sample) {
      Log::Error("showLoot: no sample loot '" + name + "'");
    } else {
      WindowHelpers::ShowWindow31(LootRewardArgs{sample->title, sample->loot});
    }
    return std::string();
  });
  // sendReport[,SUBJECT]: a problem report now, whatever the sending rules say.
  DeveloperCommandTable::Register("sendReport", [](const std::vector<std::string>& args) {
    SupportManager* support = SupportManager::Instance();
    if (!support) {
      Log::Error("sendReport: no problem report in this build");
      return std::string();
    }
    support->Send(args.empty() ? std::string("Report from the console") : args[0]);
    return std::string();
  });
  // reportProblem[,MESSAGE]: a fatal problem: reported when it may be, then the game closes.
  DeveloperCommandTable::Register("reportProblem", [](const std::vector<std::string>& args) {
    SupportManager::ReportProblem(args.empty() ? std::string("a fatal problem from the console") : args[0]);
    return std::string();
  });
  // randomProfile: the public profile of a player of the player cache, drawn at random, in its
  // popup (none: the not-found box).
  DeveloperCommandTable::Register("randomProfile", [](const std::vector<std::string>&) {
    const auto sync = OnlineServices::Current().Sync();
    if (!sync || !sync->RequestRandomCachedProfile([](ProfileSync::PublicPlayerPtr player) {
          ProfileSync::ShowPublicPlayer(player);
        })) {
      return std::string("randomProfile: no cached player, or a profile is on its way");
    }
    return std::string();
  });
  // selfTestSuite: every registered data check, each timed, under one header.
  DeveloperCommandTable::Register(std::string(developer_names::kSelfTestSuite),
                                  [](const std::vector<std::string>&) { return SelfTestSuite::RunAll(false); });
}

}  // namespace

void EnsureDeveloperCommands() {
  // The table itself says whether they are in: the tests' reset empties it between cases.
  if (DeveloperCommandTable::Has(developer_names::kSelfTestSuite)) return;
  RegisterRunnerCommands();
  RegisterDeveloperChecks();
}

bool IsDeveloperCommand(std::string_view name) {
  EnsureDeveloperCommands();
  return DeveloperCommandTable::Has(name);
}

std::string DeveloperCommandNames() {
  EnsureDeveloperCommands();
  std::string names;
  for (const std::string& name : DeveloperCommandTable::Names()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

DeveloperCommandScript::DeveloperCommandScript(std::vector<CommandAction> commands, std::FILE* out)
    : commands_(std::move(commands)), out_(out ? out : stdout) {
  if (commands_.empty()) return;
  EnsureDeveloperCommands();
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "developer commands",
                                    [this] { Run(++frames_run_); });
}

DeveloperCommandScript::~DeveloperCommandScript() { engine::FramePhases::Remove(phase_); }

void DeveloperCommandScript::Start() { Run(0); }

void DeveloperCommandScript::Run(long long framesRun) {
  for (const CommandAction& action : commands_) {
    if (action.frame != framesRun) continue;
    const std::optional<std::string> reply = DeveloperCommandTable::Run(action.name, action.args);
    if (!reply || reply->empty()) continue;
    std::string text = *reply;
    if (text.back() != '\n') text += '\n';
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  }
}

}  // namespace riposte::app
