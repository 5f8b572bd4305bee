/*
 * Plays result rows frame by frame and checks the texts, positions and visibility they end up
 * with. Setup gives a row its values, then each Play runs one phase: a slide or an intro first
 * and, on the counting rows, a count from zero on the next call. The end of a phase raises
 * Finished, which the fixture adds up in one counter. Complete jumps to the end state instead, and
 * where a phase is cut short that way its Finished stays silent.
 */
#include "fight_view/result_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fight_view/hud_names.h"
#include "hud_test_support.h"
#include "platform/engine/prefabs.h"
#include "ui/text/localization.h"
#include "support/fight_end_host_fake.h"

namespace riposte {
namespace {

namespace hn = hud_names;

// Rows share one parent and one counter, so a test that makes several rows reads the sum of their
// finishes, and sets the counter back to zero where it wants the finishes of a single row.
class ResultRowTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    parent = UiObject("Rows");
  }
  // Subscribes before the caller can reach Setup or Play, so a phase that ends inside Play itself
  // is counted too. The delegate captures the fixture, so a row must not raise Finished after the
  // fixture is gone.
  template <class Row>
  engine::Ref<Row> Make(const char* prefab) {
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(prefab), parent->transform(), false);
    go->SetActive(true);
    auto row = go->GetComponent<Row>();
    row->Finished.Add(engine::Delegate<void()>([this]() { ++finished; }));
    return row;
  }
  static bool Shown(const engine::Ref<IconTextView>& view) { return view->gameObject()->activeSelf(); }
  static std::string TextOf(const engine::Ref<IconTextView>& view) { return view->label->GetText(); }

  // Declared first and therefore destroyed last, after the parent reference, since members are
  // destroyed in reverse order.
  testing::ScopedFightEndHost end;
  engine::Ref<engine::GameObject> parent;
  int finished = 0;
};

// Groups of three are cut from the right, so 1234567 reads "1 234 567" and the sign stays outside
// the groups. The smallest int64_t is here because its magnitude does not fit the type: a
// formatter that simply negated its input would overflow.
TEST_F(ResultRowTest, AmountsAreGroupedByThousands) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1 000"},
      {1234567, "1 234 567"},
      {-1234, "-1 234"},
      {std::numeric_limits<int64_t>::min(), "-9 223 372 036 854 775 808"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRowAmount(c.value), c.text) << c.value;
}

// An amount of zero is hidden only when there is a bonus to show in its place. With 0 and 0 the
// amount view still appears, so the row is not left blank; with 0 and 5 the bonus stands alone.
TEST_F(ResultRowTest, BonusRowShowsItsViewsByAmountAndBonus) {
  const struct {
    int64_t amount, bonus;
    bool amountShown, bonusShown;
  } cases[] = {{0, 0, true, false}, {0, 5, false, true}, {7, 5, true, true}, {7, 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " + " << c.bonus);
    auto played = Make<BonusRow>(hn::kBonusRowPrefab);
    played->Setup("title", c.amount, c.bonus, std::nullopt);
    // Setup leaves both views hidden, whatever the amounts; they come up during Play or on
    // Complete.
    EXPECT_FALSE(Shown(played->amountView));
    EXPECT_FALSE(Shown(played->bonusView));
    finished = 0;
    played->Play();
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown(played->amountView), c.amountShown);
    EXPECT_EQ(Shown(played->bonusView), c.bonusShown);
    // Completing at once gives the same views.
    auto completed = Make<BonusRow>(hn::kBonusRowPrefab);
    completed->Setup("title", c.amount, c.bonus, std::nullopt);
    // No Play and no frames come before this, so Complete has to work on a row that was just set
    // up.
    completed->Complete();
    EXPECT_EQ(Shown(completed->amountView), c.amountShown);
    EXPECT_EQ(Shown(completed->bonusView), c.bonusShown);
  }
}

TEST_F(ResultRowTest, TitleSlidesHomeButAnEmptyAliasStaysPut) {
  auto row = Make<BonusRow>(hn::kBonusRowPrefab);
  // Taken before Setup, which moves the title to titleStart; read any later, this would not be the
  // place the slide has to return to.
  const engine::Vector3 home = row->title->transform()->localPosition();
  row->Setup("title", 5, 0, std::nullopt);
  EXPECT_EQ(row->title->transform()->localPosition().x, row->titleStart.x);
  row->Play();
  Frames(30);
  EXPECT_EQ(row->title->transform()->localPosition().x, home.x);

  auto untitled = Make<BonusRow>(hn::kBonusRowPrefab);
  // With an empty alias Setup, Play and Complete must all leave the title here. The phase still
  // has to finish, or whoever waits for Finished would hang.
  untitled->title->transform()->set_localPosition({12.0f, 3.0f, 0.0f});
  untitled->Setup("", 5, 0, std::nullopt);
  finished = 0;
  untitled->Play();
  Frames(30);
  EXPECT_EQ(finished, 1);
  untitled->Complete();
  EXPECT_EQ(untitled->title->transform()->localPosition().x, 12.0f);
  EXPECT_EQ(untitled->title->transform()->localPosition().y, 3.0f);
}

// A suffix stands in its brackets after the title; an empty one adds nothing, so the row never
// reads "Reward ()".
TEST_F(ResultRowTest, ASuffixIsEnclosedAfterTheTitleAndAnEmptyOneAddsNothing) {
  auto row = Make<BonusRow>(hn::kBonusRowPrefab);
  row->Setup("result.row_combo", 1, 0, std::string("4"));
  EXPECT_EQ(row->title->GetText(), FormatRowTitle("result.row_combo", "4"));
  EXPECT_NE(row->title->GetText().find("(4)"), std::string::npos);
  auto empty = Make<BonusRow>(hn::kBonusRowPrefab);
  empty->Setup("result.row_combo", 1, 0, std::string());
  EXPECT_EQ(empty->title->GetText(), Localization::Get("result.row_combo"));
  EXPECT_EQ(empty->title->GetText().find('('), std::string::npos);
}

// Both rows get the same targets; one is cut short and the other counts to its end, so the final
// loop can hold both to the same texts.
TEST_F(ResultRowTest, CounterRowCompletedMidCountShowsTheTargetsAsTheCountWould) {
  auto stopped = Make<CounterRow>(hn::kCounterRowPrefab);
  auto counted = Make<CounterRow>(hn::kCounterRowPrefab);
  for (auto& row : {stopped, counted}) {
    row->Setup(1234567, 89012);
    EXPECT_EQ(row->counterB->icon->GetPath(), "coin");
    row->Play();  // the intro ends at once
  }
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(Shown(stopped->counterA));
  EXPECT_EQ(TextOf(stopped->counterA), "0");
  // The second Play starts the count; the first one ended within the call and left the texts at
  // "0".
  for (auto& row : {stopped, counted}) row->Play();
  Frames(10);
  EXPECT_GT(stopped->GetCurrentA(), 0);
  EXPECT_LT(stopped->GetCurrentA(), 1234567);
  stopped->Complete();
  Frames(60);
  // Two finishes from the intros and one from the full count make three. A fourth would mean that
  // Complete left the stopped count running.
  EXPECT_EQ(finished, 3);  // the stopped count never finishes
  for (auto& row : {stopped, counted}) {
    EXPECT_EQ(TextOf(row->counterA), "1 234 567");
    EXPECT_EQ(TextOf(row->counterB), "89 012");
  }
}

TEST_F(ResultRowTest, CountUpRowCompletedMidSlideShowsTheValueAtOnceWithoutFinishing) {
  // Builds the row by hand instead of from a prefab. The title's position has to be set before
  // Setup, which takes it as the end of the slide and moves the title out to x = -600.
  const auto make = [this]() {
    auto root = UiObject("CountUp", parent->transform());
    auto row = root->AddComponent<CountUpRow>();
    row->titleLabel = UiObject("Title", root->transform())->AddComponent<LabelAlias>();
    row->titleLabel->transform()->set_localPosition({40.0f, 10.0f, 0.0f});
    row->numberLabel = UiObject("Number", root->transform())->AddComponent<TextEx>();
    row->Finished.Add(engine::Delegate<void()>([this]() { ++finished; }));
    row->Setup("title", 12345);
    return row;
  };
  auto skipped = make();
  auto played = make();
  EXPECT_EQ(skipped->titleLabel->transform()->localPosition().x, -600.0f);
  EXPECT_FALSE(skipped->numberLabel->gameObject()->activeSelf());
  skipped->Play();
  played->Play();
  Frames(5);  // the slide is under way
  // Strictly between start and end, which proves that Complete below interrupts a running slide
  // and not a finished one.
  const float midway = skipped->titleLabel->transform()->localPosition().x;
  EXPECT_GT(midway, -600.0f);
  EXPECT_LT(midway, 40.0f);
  skipped->Complete();
  EXPECT_EQ(skipped->titleLabel->transform()->localPosition().x, 40.0f);
  EXPECT_TRUE(skipped->numberLabel->gameObject()->activeSelf());
  EXPECT_EQ(skipped->numberLabel->GetText(), "12 345");
  Frames(30);
  EXPECT_EQ(finished, 1);  // only the played row's slide
  // The slide is done, so this Play starts the count. After 20 frames it is still between 0 and
  // 12345, and 60 more bring it to the end.
  played->Play();
  Frames(20);
  EXPECT_GT(played->GetCurrent(), 0);
  EXPECT_LT(played->GetCurrent(), 12345);
  Frames(60);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(played->numberLabel->GetText(), "12 345");
  EXPECT_EQ(skipped->GetCurrent(), 12345);
}

// Play moves the row through slide, count and a final call with nothing left to count. Each one
// raises Finished, so the counter reads 1, 2 and 3.
TEST_F(ResultRowTest, ValueRowCountsThroughIntermediateAmounts) {
  auto row = Make<ValueRow>(hn::kValueRowPrefab);
  row->Setup("title", 1000, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(row->valueView->label->color().g, 0.0f);
  row->Play();
  Frames(30);
  ASSERT_EQ(finished, 1);
  EXPECT_EQ(row->GetCurrent(), 0);
  row->Play();
  Frames(20);
  EXPECT_GT(row->GetCurrent(), 0);
  EXPECT_LT(row->GetCurrent(), 1000);
  // The label has to match the current value in the middle of the count too, not just at the end.
  EXPECT_EQ(TextOf(row->valueView), FormatRowAmount(row->GetCurrent()));
  Frames(60);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(TextOf(row->valueView), "1 000");
  // A finished row played again ends at once with the same text.
  row->Play();
  Frames(60);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(TextOf(row->valueView), "1 000");
}

// A row that lost a view must still report each phase, since a missing Finished would stall
// whatever waits on it. The counter row does both phases without a frame passing; the text row
// needs frames for its slide, then ends its second Play at once, which brings the total to four.
TEST_F(ResultRowTest, RowsWithoutTheirViewsStillFinish) {
  auto counter = Make<CounterRow>(hn::kCounterRowPrefab);
  counter->counterB = nullptr;
  counter->Setup(5, 6);
  counter->Play();
  counter->Play();
  EXPECT_EQ(finished, 2);
  auto text = Make<TitleTextRow>(hn::kTitleTextRowPrefab);
  text->valueLabel = nullptr;
  text->Setup("title", std::string("1:05"), std::nullopt);
  text->Play();
  Frames(30);
  text->Play();
  EXPECT_EQ(finished, 4);
}

}  // namespace
}  // namespace riposte
