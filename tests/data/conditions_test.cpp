/*
 * Checks three small pieces of the data layer without files on disk: the mobile platform test, the
 * numbered diagnostic switches of the step context, and the list match condition. The first two
 * read state shared by the whole process, so those tests put it back before they end. The XML they
 * need is parsed from literals.
 */
#include "data/conditions.h"

#include <gtest/gtest.h>

#include "data/platform.h"
#include "data/internal/step_context.h"
#include "data/xml_utils.h"
#include "foundation/diagnostic_switches.h"
#include "platform/engine/engine_settings.h"

namespace riposte {
namespace {

XmlDocumentPtr Xml(const char* text) {
  return XmlUtils::LoadText(text, true, false);
}

TEST(PlatformTest, MobileMeansIosOrAndroid) {
  auto& settings = engine::EngineSettings::Current();
  // The checks below are EXPECT, not ASSERT, so a failure still reaches the line that restores
  // this value for later tests.
  const auto saved = settings.platform;
  settings.platform = engine::RuntimePlatform::Android;
  EXPECT_TRUE(Platform::IsMobile());
  settings.platform = engine::RuntimePlatform::IPhonePlayer;
  EXPECT_TRUE(Platform::IsMobile());
  settings.platform = engine::RuntimePlatform::LinuxPlayer;
  EXPECT_FALSE(Platform::IsMobile());
  settings.platform = saved;
}

TEST(StepContextTest, FreshSwitchesAreOffInAReleaseBuildAndLoadFromTheirElements) {
  StepContext::ResetForTests();
  DiagnosticSwitches::SetDebugMode(false);
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(StepContext::Instance().Get(n)) << n;
  // The switches are reset before debug mode changes, so the next Instance() call starts from the
  // new mode and not from values taken with it off.
  StepContext::ResetForTests();
  DiagnosticSwitches::SetDebugMode(true);
  EXPECT_TRUE(StepContext::Instance().StepLog());
  DiagnosticSwitches::SetDebugMode(false);

  auto doc =
      Xml("<debug on=\"1\"><stageLog v=\"true\"><stepLog v=\"1\"/></stageLog><stepDetail v=\"1\"/>"
          "<runtimeLog v=\"0\"><queueLog v=\"1\"/></runtimeLog></debug>");
  // Nesting matters here: stepLog counts because stageLog around it is on, while queueLog has
  // v="1" and still reads false under runtimeLog v="0".
  StepContext& context = StepContext::Instance();
  context.Load(doc->document_element());
  EXPECT_TRUE(context.Get(1));
  EXPECT_TRUE(context.StageStartLog());
  EXPECT_TRUE(context.StepLog());
  EXPECT_TRUE(context.StepDescriptionLog());
  EXPECT_FALSE(context.Get(4));
  EXPECT_FALSE(context.Get(5));
  EXPECT_FALSE(context.Get(6));  // its parent switch is off
  StepContext::ResetForTests();
}

TEST(ConditionsTest, ListMatchWithEmptyTextsMatchesAnyEntry) {
  auto doc = Xml("<c/>");
  ListMatchCondition condition;
  condition.Load(doc->document_element());
  ListMatchContext context;
  context.active = true;
  EXPECT_FALSE(condition.Evaluate(context));  // no entries
  context.entries.push_back({"a", "b", "c"});
  EXPECT_TRUE(condition.Evaluate(context));
  // "x" equals none of "a", "b" and "c", so the only entry no longer matches; negation then turns
  // that false into true.
  condition.second = "x";
  EXPECT_FALSE(condition.Evaluate(context));
  condition.set_negate(true);
  EXPECT_TRUE(condition.Evaluate(context));
  context.active = false;
  EXPECT_TRUE(condition.Evaluate(context));
}

}  // namespace
}  // namespace riposte
