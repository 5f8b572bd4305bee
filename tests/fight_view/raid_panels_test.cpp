/*
 * Fills the raid panels from a RaidEntry and checks their labels: the duration text, the three
 * statistic rows and the facts panel. Widgets are built by hand and wired field by field. The
 * panels are reset or cleared before each Fill, since a row or label without data keeps what that
 * earlier call left in it.
 */
#include "fight_view/raid_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud_test_support.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

using engine::Ref;

class RaidPanelsTest : public testing::HudTest {
 protected:
  Ref<LabelAlias> Label(const Ref<engine::GameObject>& root, const char* name) {
    return UiObject(name, root->transform())->AddComponent<LabelAlias>();
  }
  Ref<RaidStatRows> Rows() {
    auto root = UiObject("Stats");
    auto rows = root->AddComponent<RaidStatRows>();
    for (int i = 0; i < 3; ++i) {
      StatRow& row = rows->rows[static_cast<std::size_t>(i)];
      row.kind = i;
      row.icon = UiObject("Icon", root->transform())->AddComponent<ResolutionImage>();
      row.titleLabel = Label(root, "Title");
      row.valueLabel = Label(root, "Value");
    }
    return rows;
  }
  static RaidEntry Entry(int32_t level) {
    RaidEntry entry;
    entry.duration = 3605;
    entry.level = level;
    entry.setup = testing::MakeSetup(21);
    // A row's value is statBase plus the record's amount times statFactor: 10 + 2 x 2.5 gives 15,
    // an amount of 8 gives 30 and 20 gives 60.
    entry.statBase = 10.0f;
    entry.statFactor = 2.5f;
    return entry;
  }
};

// The hours keep two digits even when they are zero, so 3,599 s reads 00:59:59, and they wrap
// after 24.
TEST_F(RaidPanelsTest, DurationsShowTheHoursOfTheLastDay) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {3605, "01:00:05"},                 // 1 h 0 min 5 s
      {3599, "00:59:59"},                 // 59:59
      {25 * 3600, "01:00:00"},            // 25 h: the day is dropped
      {26 * 3600, "02:00:00"},            // 1 d 2 h
  };
  for (const auto& c : cases) EXPECT_EQ(RaidPanelTexts::FormatDuration(c.seconds), c.text) << c.seconds;
}

// The three rows show the first three records. The reward row adds a top value, the last record's
// 60, while its own record's level 3 is below the raid's; at raid level 3 it shows its 30 alone.
// The first row shows no top value.
TEST_F(RaidPanelsTest, RowsWithoutARecordStayResetAndTheRewardRowShowsTheTopBelowTheRaidLevel) {
  const struct {
    int32_t raidLevel;
    const char* rewardRow;
  } cases[] = {
      {5, " 30 > 60"},  // the record's level 3 is below the raid's: value and top value
      {3, " 30"},       // reached: one value
  };
  for (const auto& c : cases) {
    auto rows = Rows();
    RaidEntry entry = Entry(c.raidLevel);
    entry.stats = {{1, 2.0f, ""}, {2, 4.0f, ""}, {3, 8.0f, ""}, {4, 20.0f, ""}};
    rows->Reset();
    rows->Fill(&entry);
    EXPECT_EQ(rows->rows[0].valueLabel->GetText(), " 15");
    EXPECT_EQ(rows->rows[2].valueLabel->GetText(), c.rewardRow) << c.raidLevel;  // kind 2
    // The title's block mode translates what stands between the markers.
    EXPECT_EQ(rows->rows[1].titleLabel->get_Alias(), std::string("^") + RaidPanelTexts::kKindTitles[1] + "^");
  }
  // Two records: the third row stays as reset.
  auto rows = Rows();
  RaidEntry entry = Entry(5);
  entry.stats = {{1, 2.0f, ""}, {2, 4.0f, ""}};
  rows->Reset();
  rows->Fill(&entry);
  EXPECT_TRUE(rows->rows[1].icon->gameObject()->activeSelf());
  EXPECT_FALSE(rows->rows[2].icon->gameObject()->activeSelf());
  EXPECT_EQ(rows->rows[2].valueLabel->GetText(), "");
  EXPECT_EQ(rows->rows[2].titleLabel->GetText(), "");
  EXPECT_EQ(rows->rows[2].valueLabel->color(), UiPalette::TextColor());
}

TEST_F(RaidPanelsTest, FactsOfARaidWithAndWithoutOpponents) {
  auto root = UiObject("Facts");
  auto panel = root->AddComponent<RaidInfoPanel>();
  panel->headerLabel = Label(root, "Header");
  panel->bossHealthLabel = Label(root, "Boss");
  panel->durationLabel = Label(root, "Duration");
  panel->levelLabel = Label(root, "Level");
  panel->noteLabel = Label(root, "Note");
  RaidEntry entry = Entry(7);
  // One day, two hours, one minute and one second: the day is dropped, which leaves 02:01:01.
  entry.duration = 26 * 3600 + 61;
  panel->Clear();
  panel->Fill(&entry);
  EXPECT_EQ(panel->headerLabel->get_Alias(), RaidPanelTexts::kHeaderAlias);
  EXPECT_EQ(panel->durationLabel->GetText(), "02:01:01");
  EXPECT_EQ(panel->levelLabel->GetText(), "7");
  EXPECT_EQ(panel->bossHealthLabel->GetText(), "");  // no opponents
  auto boss = testing::MakeLoadout(false);
  boss->barHealth = 125000;
  boss->auxCount = 1;
  // The setup is held through a pointer, so the opponents can be added between the two fills. The
  // health shown is that of this opponent, with the thousands grouped.
  entry.setup->opponents.push_back(boss);
  entry.setup->extraOpponents.push_back(testing::MakeLoadout(false));
  panel->Clear();
  panel->Fill(&entry);
  EXPECT_EQ(panel->bossHealthLabel->GetText(), "125,000");
  EXPECT_EQ(panel->noteLabel->get_Alias(), RaidPanelTexts::kNoteAlias);
}

}  // namespace
}  // namespace riposte
