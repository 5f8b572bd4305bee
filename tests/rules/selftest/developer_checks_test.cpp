// The rule layer's developer checks over small definition lists: the rule templates, the
// effects' formulas and the templates' value paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "core/core_hosts.h"
#include "core/system/debug_dialog.h"
#include "device/build_config.h"
#include "rules/selftest/check_texts.h"
#include "rules/selftest/effect_formula_check.h"
#include "rules/selftest/rule_template_check.h"
#include "rules/selftest/template_value_path_test.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

namespace ct = check_texts;

// Runs the checks in debug mode and collects the titles of the dialogs they open instead of
// showing them. Debug mode, the dialog hook and ShowAllDialogs are global, so each is restored
// afterwards.
class DeveloperChecksTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    wasDebug_ = BuildConfig::IsDebugMode();
    BuildConfig::SetDebugMode(true);
    // The hook captures this fixture, so TearDown has to clear it before the fixture is destroyed.
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = [this](const std::string& title, const std::string&) { titles_.push_back(title); }; });
    SelfTest::ShowAllDialogs = false;
  }
  void TearDown() override {
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = {}; });
    SelfTest::ShowAllDialogs = false;
    BuildConfig::SetDebugMode(wasDebug_);
    EngineTest::TearDown();
  }
  // One definition per element of the list.
  std::vector<ItemDefinitionPtr> Items(const char* xml) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(xml)) << xml;
    // The document is kept until the fixture ends, so that any node a definition still holds stays
    // valid after this function returns.
    docs_.push_back(doc);
    std::vector<ItemDefinitionPtr> items;
    for (pugi::xml_node element : doc->document_element().children()) {
      auto item = std::make_shared<ItemDefinition>();
      item->Load(element);
      items.push_back(item);
    }
    return items;
  }

  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<pugi::xml_document>> docs_;
  bool wasDebug_ = false;
};

// A text that cannot be evaluated, used wherever a check is meant to fail. With #wip behind it the
// failure is marked: it still gets a bracketed line in the report but is left out of the summary's
// failed count.
constexpr const char* kFailing = "1+?nothing[";

TEST_F(DeveloperChecksTest, RuleTemplatesCountEachKindAndReportOnlyUnmarkedFailures) {
  struct Case {
    const char* name;
    std::string xml;
    RuleTemplateCheck::Counts expected;
    const char* summary;
    bool dialog;
  };
  // One rule with one action of each checked kind. The second item has no rules, so it raises the
  // number of item definitions to 2 but leaves every other count alone.
  const std::string ok =
      "<items><item name='a'><rule id='r'><actions><marker id='m' duration='2*3'/><call damage='4'/>"
      "<ui_lasting id='v' value='1+1'/></actions></rule></item><item name='empty'/></items>";
  // The duration fails unmarked and the named value fails marked, so only the duration reaches the
  // summary. The empty rule s still counts, which makes two rules.
  const std::string failing = std::string("<items><item name='b'><rule id='r'><actions><marker id='m' duration='") +
                              kFailing + "'/><call/><ui_lasting id='v' value='" + kFailing + " #wip'/></actions>"
                              "</rule><rule id='s'/></item></items>";
  const Case cases[] = {
      {"clean", ok, {1, 1, 1, 1, 0, 0, 0, false}, "Rule templates: 1 durations, hit changes 1, named values 1", false},
      // The kind-9 action without its template still counts; the marked failure is not in the summary.
      {"failing", failing, {2, 1, 1, 1, 1, 0, 0, true},
       "Rule templates: 1 durations (1 failed), hit changes 1, named values 1", true},
  };
  for (const Case& c : cases) {
    // The hook keeps adding to this list, so it is emptied for each case before the dialogs are
    // counted.
    titles_.clear();
    std::string report;
    RuleTemplateCheck::Counts counts;
    const std::string summary = RuleTemplateCheck::Run(Items(c.xml.c_str()), &report, &counts);
    EXPECT_EQ(summary, c.summary) << c.name << "\n" << report;
    EXPECT_EQ(counts.rules, c.expected.rules) << c.name;
    EXPECT_EQ(counts.durationChecked, c.expected.durationChecked) << c.name;
    EXPECT_EQ(counts.kind9Actions, c.expected.kind9Actions) << c.name;
    EXPECT_EQ(counts.kind17Actions, c.expected.kind17Actions) << c.name;
    EXPECT_EQ(counts.durationFailed, c.expected.durationFailed) << c.name;
    EXPECT_EQ(counts.kind17Failed, 0) << c.name;
    EXPECT_EQ(counts.anyFailure, c.expected.anyFailure) << c.name;
    // With ShowAllDialogs off, a dialog opens only when there is an unmarked failure to report.
    EXPECT_EQ(titles_.size(), c.dialog ? 1u : 0u) << c.name;
    // Position 0 means that the report begins with the header, not merely that it contains it.
    EXPECT_EQ(report.find(ct::kTemplateCheckHeader), 0u) << c.name;
    if (c.dialog) {
      // One plain line, one wrapped in the marked texts.
      EXPECT_NE(report.find("template failed in b | "), std::string::npos) << report;
      EXPECT_NE(report.find("[template failed in b | "), std::string::npos) << report;
    } else {
      // The header and the summary line alone.
      EXPECT_EQ(report, "Rule templates of item definitions: 2\n1 rules, 1 duration templates, 1 hit changes, 1 named values\n");
    }
  }
  // With the dialog switch on, a clean run shows its report too.
  titles_.clear();
  SelfTest::ShowAllDialogs = true;
  // The report and the counts are optional outputs, and null leaves them out.
  RuleTemplateCheck::Run(Items(ok.c_str()), nullptr, nullptr);
  EXPECT_EQ(titles_, std::vector<std::string>{std::string(ct::kTemplateCheckTitle)});
}

TEST_F(DeveloperChecksTest, EffectFormulasRenderEveryFormulaConditionAndCountTheUnmarkedFailures) {
  // Three chance formulas: one that works on the item's own rate (0.5 * 2), one that fails and one
  // that fails but is marked. Rule s has no conditions and counts only as an effect.
  const std::string xml = std::string("<items><item name='a'><vars rate='0.5'/><rule id='r'><conditions>"
                                      "<chance chance='_rate*2'/><chance chance='") + kFailing +
                          "'/><chance chance='" + kFailing + "#wip'/></conditions></rule><rule id='s'/></item></items>";
  std::string report;
  EffectFormulaCheck::Counts counts;
  const std::string summary = EffectFormulaCheck::Run(Items(xml.c_str()), &report, &counts);
  EXPECT_EQ(summary, "Effect formulas: 3 checked, 1 failed") << report;
  EXPECT_EQ(counts.effects, 2);
  EXPECT_EQ(counts.conditions, 3);
  // failedLines takes in the marked failure as well, so it is 2 while the summary speaks of 1
  // failed.
  EXPECT_EQ(counts.failedLines, 2);
  EXPECT_NE(report.find("[formula failed in a | "), std::string::npos) << report;
  EXPECT_NE(report.find("2 effects, 3 conditions, 3 formulas checked"), std::string::npos) << report;
  EXPECT_EQ(titles_.size(), 1u);

  // Outside debug mode the formulas are not kept: the check stops with an error.
  BuildConfig::SetDebugMode(false);
  // The definitions are loaded again inside this call, after debug mode went off, since those
  // loaded earlier would still have their formulas. TearDown brings the former mode back.
  EXPECT_THROW(EffectFormulaCheck::Run(Items(xml.c_str()), nullptr, nullptr), std::runtime_error);
}

TEST_F(DeveloperChecksTest, ValuePathsEchoEverySampleWithoutAnError) {
  TemplateValuePathTest test;
  EXPECT_EQ(test.Run(), std::string(ct::kValuePathResult));
  EXPECT_EQ(test.Errors(), 0);
  EXPECT_TRUE(titles_.empty());
  // The static value is overwritten by one sample after another, so finding the last sample in it
  // shows that the run got to the end of the list.
  EXPECT_EQ(TemplateTestValues::StaticValue, std::string(ct::kValuePathSamples.back()));
}

}  // namespace
}  // namespace riposte
