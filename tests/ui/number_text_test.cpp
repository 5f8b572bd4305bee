/*
 * Checks how values reach the screen as text: formatted numbers, the count a display item resolves
 * to, and text entries that write their value into a Text component. The formatter tests are plain
 * tables of input and expected string. The display item test puts its time sources into the shared
 * UiHosts first, because Resolve() takes no arguments and asks those hosts. The entry tests build
 * a live Text and compare what it shows after each Refresh().
 */
#include "ui/text/number_text.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/display_item.h"

namespace riposte {
namespace {

// The cases run in one loop so that a separator left over from the grouped call would spoil the
// FormatLong() result after it. INT64_MIN is included because its positive counterpart does not
// fit in int64_t, so simply negating the value would overflow.
TEST(NumberTextTest, NumbersLookAlikeWhateverTheSeparatorOfTheLastCall) {
  struct Case {
    std::int64_t value;
    const char* plain;
    const char* grouped;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1 000"},
      {-1234567, "-1,234,567", "-1 234 567"},
      {INT64_MIN, "-9,223,372,036,854,775,808", "-9 223 372 036 854 775 808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::FormatGrouped(c.value), c.grouped);
    // The grouped call leaves the default separator for the next one.
    EXPECT_EQ(NumberText::FormatLong(c.value), c.plain);
  }
  EXPECT_EQ(NumberText::Format(12345), "12,345");
}

TEST(NumberTextTest, FromTextGivesThePlaceholderForWhatCannotBeShown) {
  struct Case {
    std::optional<std::string> text;
    const char* expected;
  };
  // The largest int64_t gives the placeholder although it is a valid number, while the value one
  // below is formatted. Absent, empty and partly numeric text also end at the placeholder.
  const Case cases[] = {
      {std::nullopt, NumberText::kPlaceholder},
      {"", NumberText::kPlaceholder},
      {"12a", NumberText::kPlaceholder},
      {"9223372036854775807", NumberText::kPlaceholder},
      {"9223372036854775806", "9 223 372 036 854 775 806"},
      {"-42000", "-42 000"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::FromText(c.text), c.expected) << c.text.value_or("<none>");
}

class DisplayItemTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The sources live in shared state, so they are replaced by empty ones before another test
    // resolves an item.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = {}; });
    EngineTest::TearDown();
  }
};

TEST_F(DisplayItemTest, ResolveTakesTheItemsTimeThenTheRecordsThenNothing) {
  DisplayItem::Sources sources;
  sources.itemTimeLeft = [](const std::string& id) -> std::optional<std::int64_t> {
    if (id == "sword") return 90;
    if (id == "expired") return -5;
    return std::nullopt;
  };
  sources.entryTimeLeft = [](const std::string& id) -> std::optional<std::int64_t> {
    if (id == "offer") return 30;
    return std::nullopt;
  };
  UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = sources; });
  struct Case {
    const char* itemId;
    const char* entryId;
    bool answer;
    int count;
  };
  // The last column follows the source that answered: "sword" gives 90 although "offer" has 30 as
  // well, and "unknown" falls through to the 30. A time of -5 is an answer but not a usable one,
  // so the item fails with count 0.
  const Case cases[] = {
      {"", "", true, 7},  // no ids: the count stays
      {"sword", "offer", true, 90},
      {"unknown", "offer", true, 30},
      {"unknown", "unknown", false, 0},
      {"expired", "", false, 0},
  };
  for (const Case& c : cases) {
    DisplayItem item("t", "x", c.itemId, c.entryId, 7);
    EXPECT_EQ(item.Resolve(), c.answer) << c.itemId;
    EXPECT_EQ(item.count, c.count) << c.itemId;
    // The copy is taken after Resolve(), so it must carry the resolved count and not the 7 given
    // to the constructor.
    DisplayItem copy(item);
    EXPECT_EQ(copy.count, item.count);
    EXPECT_EQ(copy.floatValue, -1.0f);
  }
}

}  // namespace
}  // namespace riposte

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/windows/attached_text_entry.h"

namespace riposte {
namespace {

class AttachedTextEntryTest : public engine::testing::EngineTest {};

TEST_F(AttachedTextEntryTest, TheCallbackSetsTheValueAndALiveTargetShowsIt) {
  int calls = 0;
  AttachedTextEntry entry([&calls](AttachedValueHolder& holder) {
    ++calls;
    // Each run adds the key to the stored value, so with key 5 the value goes 0, 5, 10. That makes
    // a skipped or doubled call visible in the number.
    holder.SetValue(holder.GetValue() + std::any_cast<int>(holder.Key));
  });
  entry.SetKey(5);
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Value");
  auto text = go->AddComponent<engine::Text>();
  entry.SetTarget(text);
  // SetTarget() writes the current value at once, before any Refresh().
  EXPECT_EQ(text->text(), "0");
  entry.Refresh();
  EXPECT_EQ(text->text(), "5");
  // Detached: the callback still runs, nothing is written.
  entry.Detach();
  entry.Refresh();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(entry.Value, 10);
  EXPECT_EQ(text->text(), "5");
  // Without a callback the stored value is handed again.
  AttachedTextEntry plain(nullptr);
  plain.Value = 7;
  plain.SetTarget(text);
  // The text is overwritten from outside so that the "7" below can come from nothing but the
  // Refresh().
  text->set_text("x");
  plain.Refresh();
  EXPECT_EQ(text->text(), "7");
}

// A countdown reads as hours, minutes and seconds below a day, as days, hours and minutes from
// one whole day on.
TEST_F(AttachedTextEntryTest, ACountdownShowsItsSecondsAsADuration) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Value");
  auto text = go->AddComponent<engine::Text>();
  AttachedTextEntry entry(nullptr);
  entry.Style = AttachedTextEntry::ValueStyle::Countdown;
  entry.SetTarget(text);
  // 86399 is the last second below a day. 90061 is 86400 + 3600 + 60 + 1, so it shows 1 day, 1
  // hour and 1 minute, and the odd second is dropped.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00:00"}, {3599, "0:59:59"}, {3600, "1:00:00"}, {86399, "23:59:59"}, {90061, "1:01:01"}};
  for (const auto& [seconds, shown] : cases) {
    entry.Value = seconds;
    entry.Refresh();
    EXPECT_EQ(text->text(), shown) << seconds;
  }
}

// Below a million the grouped number; from a million on tenths of millions, cut toward zero.
TEST(NumberTextCompactTest, MillionsShowWithOneDecimalCutTowardZero) {
  // 1299999 holds 12 whole tenths of a million and shows 1.2M, where rounding would give 1.3M.
  // -1250000 is cut to -1.2M, and the whole part keeps its thousands separator, as in 2,147.4M.
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},           {999999, "999,999"},   {-999999, "-999,999"},
                                                        {1000000, "1.0M"},  {1299999, "1.2M"},     {-1250000, "-1.2M"},
                                                        {2147483647, "2,147.4M"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(NumberText::FormatCompact(value), shown) << value;
}

}  // namespace
}  // namespace riposte
