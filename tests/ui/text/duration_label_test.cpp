// The counting-down label: ticks of the hub's clock, refreshes, unit aliases per language.
#include "ui/text/duration_label.h"

#include <gtest/gtest.h>

#include "foundation/event_hub.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Runs the label against two small languages that differ only in the hours unit, h in a and St in
// b. Ticks are dispatched by hand, so no test waits for real time.
class DurationLabelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.localizationFiles = [this](const std::string& name, std::string& text) {
        if (name == Localization::kSettingsFile) {
          text =
              "<localization><fonts font0='Main' font1='Title' font2='Small'/><languages "
              "default='a'><language code='a'/><language code='b'/></languages>"
              "<glyphSet1/><glyphSet2/><glyphSet3/></localization>";
        } else {
          // The language is told from the file name: a name with "/b." in it gets the texts of b,
          // any other those of a.
          const bool b = name.find("/b.") != std::string::npos;
          text = std::string("<localization><texts><e key='h'>") + (b ? "St" : "h") +
                 "</e><e key='m'>m</e><e key='s'>s</e></texts></localization>";
        }
        return true;
      };
    });
    // Init comes after the hook is set, because it loads the settings and texts through it.
    Localization::Init();
  }
  void TearDown() override {
    // The hook captures this fixture, so it must leave UiHosts before the fixture is gone.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.localizationFiles = nullptr; });
    EngineTest::TearDown();
  }
  engine::Ref<DurationLabel> MakeLabel() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Countdown");
    auto label = go->AddComponent<DurationLabel>();
    label->maxParts = 3;
    label->separatorText = " ";
    label->SetHoursAlias("h");
    label->SetMinutesAlias("m");
    label->SetSecondsAlias("s");
    return label;
  }
  static void Tick() { EventHub::Instance()->Dispatch(EventHub::kTickKey); }
};

TEST_F(DurationLabelTest, ShowsTheSecondsWithTranslatedUnits) {
  auto label = MakeLabel();
  // 3725 = 1 * 3600 + 2 * 60 + 5. With two parts the seconds are left out.
  label->SetSeconds(3725);
  EXPECT_EQ(label->GetText(), "1h 2m 5s");
  label->maxParts = 2;
  label->Refresh();
  EXPECT_EQ(label->GetText(), "1h 2m");
  // Nothing is shown until the number of parts is set.
  label->maxParts = -1;
  label->Refresh();
  EXPECT_EQ(label->GetText(), "");
}

TEST_F(DurationLabelTest, TicksDownToZeroAndStays) {
  auto label = MakeLabel();
  label->SetSeconds(1);
  EXPECT_EQ(label->GetText(), "0m 1s");
  Tick();
  EXPECT_EQ(label->GetSeconds(), 0);
  EXPECT_EQ(label->GetText(), "0m 0s");
  // The hand-set text is a marker: a refresh on either tick would replace it with "0m 0s".
  label->SetText("kept");
  Tick();
  Tick();
  EXPECT_EQ(label->GetSeconds(), 0);
  EXPECT_EQ(label->GetText(), "kept");  // no refresh at 0

  // Inactive labels count too; a destroyed one no longer listens.
  label->SetSeconds(5);
  label->gameObject()->SetActive(false);
  Tick();
  EXPECT_EQ(label->GetSeconds(), 4);
  engine::Object::DestroyImmediate(label->gameObject());
  // This tick has no expectation after it; it must simply not reach the destroyed label.
  Tick();
}

TEST_F(DurationLabelTest, ALanguageChangeTranslatesTheUnitsForTheNextRefresh) {
  auto label = MakeLabel();
  label->SetSeconds(3600);
  EXPECT_EQ(label->GetText(), "1h 0m 0s");
  Localization::ChangeLanguage(Localization::FindLanguage("b"), true);
  EXPECT_EQ(label->hoursText, "St");
  EXPECT_EQ(label->GetText(), "1h 0m 0s");
  // 3599 seconds have no hours part, so this refresh can't show the new unit yet. The 7200 below
  // can.
  Tick();
  EXPECT_EQ(label->GetText(), "59m 59s");
  label->SetSeconds(7200);
  EXPECT_EQ(label->GetText(), "2St 0m 0s");
}

}  // namespace
}  // namespace riposte
