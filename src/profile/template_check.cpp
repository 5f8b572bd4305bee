/*
 * Renders template texts and compares each result with the string a C++ provider computes for it.
 * Run reads the texts and provider names from an XML file, fills the shared pair list and setup
 * key, and hands over to RunPairs, which builds the report. The list and key are process-wide and
 * keep their contents after a run.
 */
#include "profile/template_check.h"

#include <exception>
#include <map>

#include "base/file_paths.h"
#include "core/selftest/template_test_case.h"
#include "core/util/template_text.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "fight/setup/fight_setup.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

namespace tn = template_check_names;

std::vector<std::pair<std::string, TemplateCheck::Provider>>& PairList() {
  static std::vector<std::pair<std::string, TemplateCheck::Provider>> pairs;
  return pairs;
}

std::string& SetupKey() {
  static std::string key;
  return key;
}

int32_t Level() {
  const auto& profile = GameData::Profile();
  // The providers below thus compute with level 0 when no profile is loaded, as can happen when
  // RunPairs is called without Run.
  return profile ? profile->GetLevel() : 0;
}

std::string Int(int64_t v) { return engine::FormatInt(v); }

}  // namespace

// An empty provider is allowed here: RunPairs then expects the template to render to nothing.
void TemplateCheck::Add(std::string templateText, Provider provider) {
  PairList().emplace_back(std::move(templateText), std::move(provider));
}

const std::vector<std::pair<std::string, TemplateCheck::Provider>>& TemplateCheck::Pairs() {
  return PairList();
}

// Leaves the setup key as it is.
void TemplateCheck::Clear() { PairList().clear(); }
void TemplateCheck::SetSetupKey(std::string key) { SetupKey() = std::move(key); }

std::string TemplateCheck::Five() { return "5"; }
// Widened before multiplying, so a large level cannot overflow 32 bits. Level 12 gives 1200 here,
// 1176 from Level98 and 108 from Level9.
std::string TemplateCheck::LevelTimes100() { return Int(int64_t{Level()} * 100); }
std::string TemplateCheck::Level98() { return Int(int64_t{Level()} * 100 - int64_t{Level()} * 2); }
std::string TemplateCheck::Level9() { return Int(int64_t{Level()} * 10 - Level()); }
std::string TemplateCheck::Four() { return "4"; }
std::string TemplateCheck::Zero() { return "0"; }
// Goes below zero past level 20: level 25 gives "-5".
std::string TemplateCheck::TwentyMinusLevel() { return Int(20 - int64_t{Level()}); }
// The operands are floating point on purpose: the value is about 21.67, where integers would give
// 21.
std::string TemplateCheck::Fraction() { return engine::FormatDouble(65.0 / 3.0); }
std::string TemplateCheck::Six() { return "6"; }
std::string TemplateCheck::VersionMajor() { return Int(BuildConfig::Options().Major()); }
std::string TemplateCheck::VersionRevision() { return Int(BuildConfig::Settings().Revision()); }
// A setup without progress counts as 0 and gives "5"; a count of 3 gives "8". A key that finds no
// setup gives a fixed text instead of a number.
std::string TemplateCheck::SetupCountPlus5() {
  const FightSetupPtr setup = GameData::FindByKeyText(SetupKey());
  if (!setup) return std::string(tn::kNoSetup);
  return Int((setup->progress ? int64_t{setup->progress->Count()} : 0) + 5);
}
std::string TemplateCheck::TwentyFive() { return "25"; }
std::string TemplateCheck::Fifty() { return "50"; }
std::string TemplateCheck::TwentySix() { return "26"; }

TemplateCheck::Provider TemplateCheck::FindProvider(std::string_view name) {
  // The data file can name only providers entered here, with exactly this spelling. std::less<>
  // lets a string_view be looked up without building a string.
  static const std::map<std::string, Provider, std::less<>> providers = {
      {"Five", &Five},
      {"LevelTimes100", &LevelTimes100},
      {"Level98", &Level98},
      {"Level9", &Level9},
      {"Four", &Four},
      {"Zero", &Zero},
      {"TwentyMinusLevel", &TwentyMinusLevel},
      {"Fraction", &Fraction},
      {"Six", &Six},
      {"VersionMajor", &VersionMajor},
      {"VersionRevision", &VersionRevision},
      {"SetupCountPlus5", &SetupCountPlus5},
      {"TwentyFive", &TwentyFive},
      {"Fifty", &Fifty},
      {"TwentySix", &TwentySix},
  };
  const auto it = providers.find(name);
  return it == providers.end() ? Provider() : it->second;
}

std::string TemplateCheck::RunPairs(int32_t* failuresOut) {
  std::string report;
  int32_t failures = 0;
  int32_t checks = 0;
  // The loop holds references into the shared list, so nothing called from it may use Add or
  // Clear.
  for (const auto& [text, provider] : PairList()) {
    ++checks;
    TextBuilder out;
    try {
      std::unique_ptr<TemplateContextBase> context = TemplateText::NewContext();
      context->SetData(TemplateTestCase::ScriptContext());
      TextTemplate::Format(*context, text, out, true);
    } catch (const std::exception& e) {
      report.append(tn::kErrorStart).append(text).append(tn::kErrorEnd).append(e.what()).append("\n");
      ++failures;
      continue;
    }
    const std::string rendered = out.ToString();
    const std::string expected = provider ? provider() : std::string();
    if (rendered != expected) {
      report.append(tn::kMismatchStart).append(text).append(tn::kMismatchRendered).append(rendered);
      report.append(tn::kMismatchExpected).append(expected).append(tn::kMismatchEnd).append("\n");
      ++failures;
    }
  }
  if (failuresOut) *failuresOut = failures;
  std::string result(tn::kHeading);
  result += report;
  result.append(tn::kSummaryStart).append(Int(checks)).append(tn::kSummaryFailed).append(Int(failures));
  return result;
}

std::string TemplateCheck::Run() {
  const auto& profile = GameData::Profile();
  if (!profile) return std::string(tn::kNoProfile);
  XmlDocumentPtr document =
      XmlUtils::Load(FilePaths::GetDataPath(), tn::kFileName, XmlSourceKind::Auto, true, false);
  // A document that did not load and one without the expected root both end as a null node, and so
  // in the same message.
  const pugi::xml_node root = document ? document->child(tn::kRoot) : pugi::xml_node();
  if (!root) return std::string(tn::kNoData);
  // Key and variable are set before RunPairs, since SetupCountPlus5 reads the key during the
  // comparison. Run does not put the profile's variable back afterwards.
  SetSetupKey(root.attribute(tn::kSetupKey).value());
  profile->SetVariable(root.attribute(tn::kVariable).value(),
                       root.attribute(tn::kVariableValue).value(), 1);
  // Without this a second Run would check the pairs of the first one again.
  Clear();
  std::string unknown;
  for (pugi::xml_node check : root.children(tn::kCheck)) {
    const std::string name = check.attribute(tn::kProvider).value();
    Provider provider = FindProvider(name);
    // An unknown or missing name is reported ahead of the heading but is in neither total: three
    // entries with one unknown give 2 checks.
    if (!provider) {
      unknown.append(tn::kUnknownProvider).append(name).append("\n");
      continue;
    }
    Add(check.attribute(tn::kText).value(), std::move(provider));
  }
  std::string result = RunPairs();
  return unknown.empty() ? result : unknown + result;
}

}  // namespace riposte
