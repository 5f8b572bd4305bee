#include "app/developer_commands.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/debug.h"
#include "core/selftest/self_test_suite.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "profile/data_packs.h"
#include "rules/small_rule_pieces.h"
#include "ui/images/material_cache.h"
#include "ui/lists/layout_test_scene.h"

namespace riposte::app {
namespace {

struct Command {
  const char* name;
  std::function<void(const std::vector<std::string>& args, std::FILE* out)> run;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      // dumpPack,NAME[,SECOND]: the pack of the name, or of the pair, in the kind in force.
      {"dumpPack",
       [](const std::vector<std::string>& args, std::FILE*) {
         std::optional<std::string> second;
         if (args.size() > 1) second = args[1];
         DataPacks::DumpPack(args.empty() ? std::string() : args[0], second);
       }},
      // benchmarkPack,COUNT,STAGE,NAME[,SECOND]: times COUNT loads of a pack up to STAGE (0 read,
      // 1 decompressed, 2 every record read), nothing registered.
      {"benchmarkPack",
       [](const std::vector<std::string>& args) {
         if (args.size() < 3) {
           Log::Error("benchmarkPack needs a count, a stage and a name");
           return;
         }
         std::optional<std::string> second;
         if (args.size() > 3) second = args[3];
         DataPacks::Benchmark(ParseUtils::IntOrDefault(args[0], 1), args[2], second,
                              ParseUtils::IntOrDefault(args[1], 2));
       }},
      // compareKinds,FIRST,SECOND: the pair's stored pack against its LZMA one.
      {"compareKinds",
       [](const std::vector<std::string>& args) {
         if (args.size() < 2) {
           Log::Error("compareKinds needs the pair's two names");
           return;
         }
         DataPacks::CompareKinds(args[0], args[1]);
       }},
      // evaluate,TEXT: a template evaluated against the game data, logged as one line (the
      // template's own commas are its, not the command's).
      {"evaluate",
       [](const std::vector<std::string>& args) {
         std::string text;
         for (std::size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
         try {
           Log::Info(DeveloperEvaluation::Evaluate(args.empty() ? NullableText() : NullableText(text)));
         } catch (const std::exception& e) {
           Log::Error(std::string("evaluate: ") + e.what());
         }
       }},
      // materialCache,on|off: sprites of one texture share a material, or keep their own.
      {"materialCache",
       [](const std::vector<std::string>& args, std::FILE*) {
         const std::string value = args.empty() ? std::string() : args[0];
         if (value != "on" && value != "off") {
           Log::Error("materialCache needs on or off, not '" + value + "'");
           return;
         }
         MaterialCache::Instance().SetEnabled(value == "on");
       }},
      // selfTests: the template self-test's cases, a thousand rounds each; the summary goes to
      // the output, a failed run also to the debug dialog.
      {"selfTests",
       [](const std::vector<std::string>&, std::FILE* out) {
         TemplateSelfTest test;
         const std::string report = test.Run();
         std::string summary = "Template self-test: " + std::to_string(TemplateSelfTest::CaseCount()) +
                               " cases, " + std::to_string(test.Passes()) + " rounds passed, " +
                               std::to_string(test.Failures()) + " failed\n";
         if (test.Failures() > 0) summary += report;
         std::fputs(summary.c_str(), out);
         std::fflush(out);
       }},
      // testPanel: the layout container test scene of the data folder, over the screen.
      {"testPanel",
       [](const std::vector<std::string>&, std::FILE*) {
         std::string error;
         if (!LayoutTestScene::Open(&error)) Log::Error("testPanel: " + error);
       }},
  };
  return commands;
}

}  // namespace

bool IsDeveloperCommand(std::string_view name) {
  for (const Command& c : Commands()) {
    if (name == c.name) return true;
  }
  return false;
}

std::string DeveloperCommandNames() {
  std::string names;
  for (const Command& c : Commands()) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

DeveloperCommandScript::DeveloperCommandScript(std::vector<CommandAction> commands, std::FILE* out)
    : commands_(std::move(commands)), out_(out ? out : stdout) {
  if (commands_.empty()) return;
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 900, "developer commands",
                                    [this] { Run(++frames_run_); });
}

DeveloperCommandScript::~DeveloperCommandScript() { engine::FramePhases::Remove(phase_); }

void DeveloperCommandScript::Start() { Run(0); }

void DeveloperCommandScript::Run(long long framesRun) {
  for (const CommandAction& action : commands_) {
    if (action.frame != framesRun) continue;
    for (const Command& c : Commands()) {
      if (action.name == c.name) c.run(action.args, out_);
    }
  }
}

}  // namespace riposte::app
