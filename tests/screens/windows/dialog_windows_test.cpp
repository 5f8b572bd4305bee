// The paged dialog (7), the choice dialog (8) and the nickname window (17) opened through their
// openers: pages and their captions, countdowns, the one-button layout, the picture, tiers and
// the toggle, the nickname rules and messages, and each closing once by button and back key.
#include "screens/windows/dialog_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <pugixml.hpp>

#include "content/config/tier_table.h"
#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "platform/engine/input.h"
#include "platform/ui/event_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/style_settings.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/nickname_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Each test opens dialogs through their openers with Recorder as the callback, drives them by
// clicks, the back key, Frame and hand-sent ticks, then compares the list in results. Comparing
// the whole list rather than its last value is what catches a dialog that reports twice.
class DialogWindowsTest : public testing::WindowHostTest {
 protected:
  // The base set-up runs first, then the window registration, then the tiers. The thresholds 0, 10
  // and 20 loaded here are what the tier expectations are worked out from, so changing them
  // changes the expected badges.
  void SetUp() override {
    WindowHostTest::SetUp();
    RegisterDialogWindows();
    LoadTiers("<tiers><tier name='tier_bronze' threshold='0'/><tier name='tier_silver' threshold='10'/>"
              "<tier name='tier_gold' threshold='20'/></tiers>");
  }
  void TearDown() override {
    // Empties the time sources that SecondsLeft installs. They are set through a static call and
    // not held by the fixture, so they are cleared here by hand, before the base tears down.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = {}; });
    WindowHostTest::TearDown();
  }
  // The fatal assertion needs a void function and returns only from this helper. When the XML does
  // not parse the table is left as it was, and a test body that called this runs on with the
  // failure recorded.
  static void LoadTiers(const char* xml) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml));
    TierTable::Load(document.document_element());
  }
  // The callback holds a pointer to the fixture, so it must not be called after the test object is
  // gone. Results pile up across openings, which is why tests that loop over cases clear the list
  // at the start of each.
  std::function<void(const WindowResult&)> Recorder() {
    return [this](const WindowResult& r) { results.push_back(r); };
  }
  // Sends the tick event by hand, so a countdown moves by an exact number of steps and no test
  // waits for real time.
  static void Tick() { EventHub::Instance()->Dispatch(EventHub::kTickKey); }
  static DisplayItem Page(const std::string& text, const std::string& caption) { return DisplayItem(text, caption); }
  // An entry whose countdown follows an owned item with the given seconds left.
  static DisplayItem Timed(const std::string& item, int result) {
    DisplayItem entry("timed_page", "");
    entry.itemId = item;
    // The kind is the result reported when this entry's time has run out: Timed("spent", 9) makes
    // the dialog close with 9, not with the result of a button.
    entry.kind = result;
    return entry;
  }
  // The times stay fixed: a tick does not lower them, because the lookup returns the same number
  // on each call. A test that needs a falling value has to supply it in another way.
  static void SecondsLeft(std::map<std::string, std::int64_t> left) {
    DisplayItem::Sources sources;
    // The map is captured by value, as the lookup is called long after this function has returned.
    sources.itemTimeLeft = [left](const std::string& id) -> std::optional<std::int64_t> {
      auto it = left.find(id);
      // An item not in the map has no time at all, which differs from 0: nothing is known about
      // the first, while the second has run out.
      if (it == left.end()) return std::nullopt;
      return it->second;
    };
    UiHosts::Modify([&](UiHosts& hosts) { hosts.displayItemTimes = sources; });
  }
  // Fixes what the page tests do not vary: the title, the cancel caption, styles 1 and 0, and
  // paged rather than list mode. The caller should assert the returned reference before use, since
  // an opening can be declined and then gives no window.
  engine::Ref<PagedDialogWindow> OpenPaged(std::vector<DisplayItem> entries, const std::string& caption1,
                                           bool twoButtons = false, bool picture = false) {
    auto window = engine::RefCast<PagedDialogWindow>(WindowHelpers::ShowPagedDialog(
        "", "dialog_title", std::move(entries), Recorder(), "button_cancel", twoButtons, caption1, 1, 0, picture, false));
    Frame();
    return window;
  }
  // Gives an empty string when the button or its caption is absent, so a comparison with an
  // expected caption fails with a readable message instead of dereferencing null.
  static std::string FirstCaption(const WindowBase& window) {
    return window.get_FirstButton() && window.get_FirstButton()->caption ? window.get_FirstButton()->caption->get_Alias()
                                                                          : std::string();
  }
  // Takes the local position as the middle of the button, so the edge is half a width further
  // right: a button 400 wide at x 540 ends at 740.
  static float RightEdge(const engine::Ref<WindowButton>& button) {
    auto rect = button->gameObject()->GetComponent<engine::RectTransform>();
    return button->transform()->localPosition().x + rect->rect().width * 0.5f;
  }
  static float Width(const engine::Ref<WindowButton>& button) {
    return button->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
  }
  std::vector<WindowResult> results;
};

TEST_F(DialogWindowsTest, PagesShowTheirCaptionsThenTheFinalOneAndTheLastPressClosesWithOne) {
  struct Case {
    const char* caption1;
    // The caption expected on each page in turn. A final caption replaces that of the last page
    // only, so "F" turns A, B, C into A, B, F; an empty one leaves the last page its own C.
    std::vector<std::string> shown;
  } cases[] = {{"F", {"A", "B", "F"}}, {"", {"A", "B", "C"}}};
  for (const Case& c : cases) {
    results.clear();
    auto window = OpenPaged({Page("page_1", "A"), Page("page_2", "B"), Page("page_3", "C")}, c.caption1);
    ASSERT_TRUE(window);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(FirstCaption(*window), c.shown[i]) << c.caption1 << " page " << i;
      EXPECT_EQ(window->bodyLabel->get_Alias(), "page_" + std::to_string(i + 1));
      // Checked before each press, so the first two presses are shown to turn the page without
      // reporting anything.
      EXPECT_TRUE(results.empty());
      window->get_FirstButton()->Click();
      Frame();
    }
    // Three pages take three presses, and only the third reports. The stack is looked at after the
    // frame that follows the press.
    EXPECT_EQ(results, (std::vector<WindowResult>{1})) << c.caption1;
    EXPECT_EQ(WindowStack::Instance().Count(), 0u);
  }
}

// The openers take their callers' order, which is not their records': each value lands where it
// belongs.
TEST_F(DialogWindowsTest, TheOpenersPutEachArgumentInItsField) {
  // The two captions differ from each other, as do the two styles, so a swap within either pair
  // fails. The caption of the second button comes well before that of the first in this call.
  auto paged = engine::RefCast<PagedDialogWindow>(WindowHelpers::ShowPagedDialog(
      "pic|x", "title_a", {Page("p", "")}, nullptr, "second_b", true, "first_c", 5, 6, true, false));
  ASSERT_TRUE(paged);
  EXPECT_EQ(paged->pictureSpec, "pic|x");
  EXPECT_EQ(paged->title, "title_a");
  EXPECT_EQ(paged->secondCaption, "second_b");
  EXPECT_TRUE(paged->twoButtons);
  EXPECT_EQ(paged->finalCaption, "first_c");
  EXPECT_EQ(paged->firstButtonStyle, 5);
  EXPECT_EQ(paged->secondButtonStyle, 6);
  EXPECT_TRUE(paged->pictureShown);
  EXPECT_FALSE(paged->listMode);
  // The captions go in as right, left, middle, and the threshold stands between the right style
  // and the left one. The values 3, 7.5, 4 and 5 all differ, so a shift by one place shows up.
  auto choice = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
      "pic", "title", {Page("p", "")}, nullptr, "right", "left", "middle", 3, 7.5f, 4, 5, true, false, true, true,
      "label"));
  ASSERT_TRUE(choice);
  const ChoiceDialogArgs& a = choice->args;
  EXPECT_EQ(a.rightCaption, "right");
  EXPECT_EQ(a.leftCaption, "left");
  EXPECT_EQ(a.middleCaption, "middle");
  EXPECT_EQ(a.rightStyle, 3);
  EXPECT_FLOAT_EQ(a.tierThreshold, 7.5f);
  EXPECT_EQ(a.leftStyle, 4);
  EXPECT_EQ(a.middleStyle, 5);
  EXPECT_TRUE(a.showTier);
  EXPECT_FALSE(a.listMode);
  EXPECT_TRUE(a.showToggle);
  EXPECT_TRUE(a.toggleOn);
  EXPECT_EQ(a.toggleLabel, "label");
}

TEST_F(DialogWindowsTest, AnEmptyPageListShowsAnEmptyBodyAndTheFinalCaption) {
  // With no pages at all there is still exactly one press to make: the button carries the final
  // caption at once and closes with 1.
  auto window = OpenPaged({}, "F");
  ASSERT_TRUE(window);
  EXPECT_EQ(FirstCaption(*window), "F");
  window->get_FirstButton()->Click();
  Frame();
  EXPECT_EQ(results, (std::vector<WindowResult>{1}));
}

TEST_F(DialogWindowsTest, ARunOutEntryDeclinesTheOpenWithTheFirstEntrysResult) {
  // One item has run out and one has 90 seconds left; the cases differ in where the spent one
  // stands.
  SecondsLeft({{"spent", 0}, {"live", 90}});
  struct Case {
    int window;
    std::vector<DisplayItem> entries;
    // A paged dialog looks only at its first entry when it opens, so a spent second page does not
    // stop it. In list mode the rows are all on show together, so a spent one anywhere does.
    bool opens;
  } cases[] = {
      {7, {Timed("spent", 5), Page("later", "")}, false},
      {7, {Timed("live", 5), Timed("spent", 6)}, true},
      {8, {Timed("spent", 5)}, false},
      // In list mode any entry run out declines, with the first entry's result.
      {8, {Page("row", ""), Timed("spent", 6)}, false},
      {8, {Timed("live", 5), Page("row", "")}, true},
  };
  for (const Case& c : cases) {
    results.clear();
    // List mode is derived from the case: window 8 whose first entry follows no item. So the row
    // followed by the spent item opens as a list, while the live item followed by a row opens as
    // pages.
    const bool list = c.window == 8 && c.entries.front().itemId.empty();
    WindowRef window = c.window == 7 ? WindowHelpers::ShowPagedDialog("", "t", c.entries, Recorder(), "", false, "ok",
                                                                       1, 0, false, false)
                                     : WindowHelpers::ShowListWindow8("", "t", c.entries, Recorder(), "yes", "no", "",
                                                                      1, -1.0f, 0, 0, false, list, false, false, "");
    EXPECT_EQ(static_cast<bool>(window), c.opens) << c.window;
    // The callback is still called when no window comes back. For the list case the expected value
    // is the kind of the plain first row, not the 6 of the entry that ran out.
    if (!c.opens) EXPECT_EQ(results, (std::vector<WindowResult>{c.entries.front().kind})) << c.window;
    // A window that did open is closed by hand so that it does not stand under the next case. The
    // 0 this adds to the results is cleared when that case begins.
    if (window) engine::RefCast<WindowBase>(window)->CloseWithResult(0);
    Frame();
  }
}

TEST_F(DialogWindowsTest, ACountdownClosesWithItsResultWhenItRunsOut) {
  // Without a source it counts down by one a tick; entering a page already run out closes at once.
  DisplayItem untracked("count_page", "");
  // Marks the count as already settled, so the 2 set below is used as it stands and no item is
  // looked up.
  untracked.resolved = true;
  untracked.count = 2;
  untracked.kind = 7;
  auto window = OpenPaged({untracked}, "ok");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->countdownOn);
  EXPECT_EQ(window->timerLabel->GetText(), "0:00:02");
  // A count of 2 takes three ticks to close: after two the dialog is still open with nothing
  // reported, and the third reports the kind, 7.
  Tick();
  Tick();
  EXPECT_TRUE(results.empty());
  Tick();
  EXPECT_EQ(results, (std::vector<WindowResult>{7}));

  results.clear();
  SecondsLeft({{"live", 60}, {"spent", 0}});
  DisplayItem gone = Timed("spent", 9);
  auto paged = OpenPaged({Timed("live", 3), gone}, "ok");
  ASSERT_TRUE(paged);
  // The press enters the second page, whose item has 0 seconds left. The dialog closes within the
  // click, with that page's 9 and not the 3 of the page just left.
  paged->get_FirstButton()->Click();
  EXPECT_EQ(results, (std::vector<WindowResult>{9}));
  // A tick after the close must not report again, so the dialog may no longer act on the tick
  // event.
  Tick();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(DialogWindowsTest, ALiveValueShowsItsNumberAndClosesTheDialogWithZeroWhenSpent) {
  // Paged and as a row of the list: each tick recomputes the value; at 0 the dialog closes.
  for (bool list : {false, true}) {
    results.clear();
    std::int64_t left = 2;
    // The lambda reads the local variable by reference, so assigning to it below is what the next
    // tick shows. The variable must therefore outlive the window's last tick.
    auto value = std::make_shared<AttachedTextEntry>([&left](AttachedValueHolder& h) { h.SetValue(left); });
    DisplayItem entry("live_page", "");
    entry.number = 0;
    entry.extra = value;
    auto window = engine::RefCast<PagedDialogWindow>(WindowHelpers::ShowPagedDialog(
        "", "t", {entry}, Recorder(), "", false, "ok", 1, 0, false, list));
    ASSERT_TRUE(window);
    Frame();
    // The target is the label that the value writes into. It is looked at only after the window
    // has been shown, and asserted because the next lines read through it.
    ASSERT_TRUE(value->GetTarget()) << list;
    EXPECT_EQ(value->GetTarget()->text(), "2");
    left = 1;
    Tick();
    EXPECT_EQ(value->GetTarget()->text(), "1");
    EXPECT_TRUE(results.empty());
    // No button is pressed here: the tick that recomputes the value as 0 closes the dialog by
    // itself, with result 0.
    left = 0;
    Tick();
    EXPECT_EQ(results, (std::vector<WindowResult>{0})) << list;
    // Lets the closed window go before the variable its value reads from leaves scope at the end
    // of this pass.
    Frame();
  }
}

TEST_F(DialogWindowsTest, ASideEntryStandsInTheColumnBelowThePictureAndTheRows) {
  DisplayItem row("row_text", "");
  row.number = 0;
  DisplayItem side("side_text", "");
  // The number decides where an entry stands in list mode: 0 puts it among the rows, 1 in the side
  // column.
  side.number = 1;
  auto window = engine::RefCast<PagedDialogWindow>(WindowHelpers::ShowPagedDialog(
      "", "t", {row, side}, Recorder(), "", false, "ok", 1, 0, true, true));
  ASSERT_TRUE(window);
  Frame();
  ASSERT_TRUE(window->sideColumn->gameObject()->activeSelf());
  bool inColumn = false;
  for (int i = 0; i < window->sideColumn->childCount(); ++i) {
    // A child without this component gives null, so both loops test the label before reading its
    // alias.
    auto label = window->sideColumn->GetChild(i)->gameObject()->GetComponent<LabelAlias>();
    inColumn = inColumn || (label && label->get_Alias() == "side_text");
  }
  EXPECT_TRUE(inColumn);
  // The other half of the check: an entry placed in both the column and the rows would pass the
  // search above.
  for (int i = 0; i < window->rows->childCount(); ++i) {
    auto label = window->rows->GetChild(i)->gameObject()->GetComponent<LabelAlias>();
    if (label) EXPECT_NE(label->get_Alias(), "side_text");
  }
  // The product is 234, so the bottom edge is taken as 234 below the picture's position. The rows
  // on the next line are measured from their top edge instead, by their full height.
  const float pictureBottom = window->picture->transform()->localPosition().y - 650.0f * 0.9f * 0.8f * 0.5f;
  const float rowsBottom = window->rows->localPosition().y - window->rows->rect().height;
  // Heights grow upwards, so the lower bottom edge is the smaller number. With edges at -200 and
  // -350 the column must start at -410 or below; the 0.01 allows for float rounding.
  EXPECT_LE(window->sideColumn->localPosition().y, std::min(pictureBottom, rowsBottom) - 60.0f + 0.01f);
}

TEST_F(DialogWindowsTest, OneButtonIsWidenedToTheRightEdgeThenKeepsItsWidthAt690) {
  auto window = OpenPaged({Page("page_1", "")}, "ok");
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->rememberedSize);
  // The remembered size is the button's width before any widening, and the later widths are all
  // measured against it.
  const float prefab = window->rememberedSize->x;
  EXPECT_FLOAT_EQ(Width(window->firstButton), prefab + 100.0f);
  EXPECT_FLOAT_EQ(RightEdge(window->firstButton), 740.0f);
  // Laying out a second time must not add the 100 again. With a remembered width of 300 the button
  // is 400 wide both times, while its middle moves from 540 to 490 as the right edge goes from 740
  // to 690.
  window->ButtonLayout();
  EXPECT_FLOAT_EQ(Width(window->firstButton), prefab + 100.0f);
  EXPECT_FLOAT_EQ(RightEdge(window->firstButton), 690.0f);
  // Going over to two buttons has to undo the widening, which works only because the first width
  // was remembered.
  window->twoButtons = true;
  window->ApplyButtons();
  EXPECT_FLOAT_EQ(Width(window->firstButton), prefab);
  EXPECT_TRUE(window->secondButton->gameObject()->activeSelf());
}

TEST_F(DialogWindowsTest, TheBodyStandsRightOfThePictureAndTheSpecNamesFileAndMirror) {
  auto window = OpenPaged({Page("page_1", "")}, "ok", false, true);
  ASSERT_TRUE(window);
  EXPECT_FLOAT_EQ(window->bodyLabel->transform()->localPosition().x, 282.5f);
  struct Case {
    const char* description;
    const char* path;
    // The path is what follows the last slash and stands before the bar, so "people/guide|MIRROR"
    // gives "guide" and a mirrored picture. Another word after the bar, or no bar, leaves it
    // unmirrored.
    bool mirrored;
  } cases[] = {{"people/guide|MIRROR", "guide", true}, {"guide", "guide", false}, {"a/b/host|other", "host", false}};
  for (const Case& c : cases) {
    // The same window takes all the descriptions in turn, so the second case also shows that the
    // mirroring of the first is undone.
    window->SetPicture(c.description);
    EXPECT_EQ(window->picture->GetPath(), c.path) << c.description;
    EXPECT_EQ(window->PictureMirrored(), c.mirrored) << c.description;
    // Mirroring is done by a negative x scale, so the flag and the scale have to change together.
    EXPECT_EQ(window->picture->transform()->localScale().x < 0.0f, c.mirrored) << c.description;
  }
}

TEST_F(DialogWindowsTest, TheTierBadgeTakesTheHighestTierBelowTheThreshold) {
  struct Case {
    float threshold;
    int index;
    // With tiers at 0, 10 and 20, a threshold of 15 lies above 10 but not above 20 and gives index
    // 1. At 0 no tier lies strictly below, and the first one is used all the same.
    const char* name;
  } cases[] = {{15.0f, 1, "tier_silver"}, {5.0f, 0, "tier_bronze"}, {0.0f, 0, "tier_bronze"}, {25.0f, 2, "tier_gold"}};
  for (const Case& c : cases) {
    auto window = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
        "", "t", {Page("body", "")}, Recorder(), "yes", "no", "", 1, c.threshold, 0, 0, true, false, false, false, ""));
    ASSERT_TRUE(window);
    Frame();
    EXPECT_EQ(window->tierIndex, c.index) << c.threshold;
    EXPECT_EQ(window->tierLabel->get_Alias(), c.name) << c.threshold;
    // One index picks both the tier's name and its picture, so the picture list has to follow the
    // order of the tier table.
    EXPECT_EQ(window->tierBadge->GetPath(), StyleSettings::TierPictures()[c.index]);
    window->CloseWithResult(0);
    Frame();
  }
}

TEST_F(DialogWindowsTest, ABrokenTierListHidesTheBadgeWithOneError) {
  struct Case {
    const char* tiers;
    // The first case has a picture but no tier, the second two tiers for one picture. There a
    // threshold of 3 falls to the tier at 0, whose index does have a picture, and the badge is
    // still hidden: the lists have to match in length.
    std::vector<std::string> pictures;
  } cases[] = {{"<tiers/>", {"ui/tiers/bronze"}}, {"<tiers><a threshold='0'/><b threshold='5'/></tiers>", {"ui/tiers/bronze"}}};
  for (const Case& c : cases) {
    LoadTiers(c.tiers);
    StyleSettings::SetTierPictures(c.pictures);
    // Emptied before the opening, so that the count below covers this case alone.
    log().Clear();
    auto window = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
        "", "t", {Page("body", "")}, Recorder(), "yes", "", "", 1, 3.0f, 0, 0, true, false, false, false, ""));
    ASSERT_TRUE(window);
    Frame();
    EXPECT_FALSE(window->tierBadge->gameObject()->activeSelf());
    int errors = 0;
    // Counts only the entries about the badge, as other messages may be logged too. Exactly one is
    // wanted: a hidden badge must not go unexplained, nor be reported over again.
    for (const auto& e : log().entries()) errors += e.message.find("no tier badge") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
    window->CloseWithResult(0);
    Frame();
  }
}

TEST_F(DialogWindowsTest, TheToggleReportsOffThenOnAndTheWindowStaysOpen) {
  auto window = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
      "", "t", {Page("body", "")}, Recorder(), "yes", "no", "", 1, -1.0f, 0, 0, false, true, true, true, "opt_out"));
  ASSERT_TRUE(window);
  Frame();
  ASSERT_TRUE(window->toggle->gameObject()->activeSelf());
  EXPECT_TRUE(window->toggle->isOn());
  // Turning the toggle off reports 4 and turning it on reports 3, through the same callback as the
  // buttons.
  window->toggle->set_isOn(false);
  window->toggle->set_isOn(true);
  Frame();
  // The list begins with 4, so opening with the toggle already on reported nothing; only changes
  // made afterwards count.
  EXPECT_EQ(results, (std::vector<WindowResult>{4, 3}));
  EXPECT_FALSE(window->get_IsClosed());
  window->rightChoice->Click();
  EXPECT_EQ(results, (std::vector<WindowResult>{4, 3, 1}));
}

TEST_F(DialogWindowsTest, TwoChoicesInListModeStandOnTheWindowsButtons) {
  auto window = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
      "", "t", {Page("row", "")}, Recorder(), "yes", "no", "", 1, -1.0f, 0, 0, false, true, false, false, ""));
  ASSERT_TRUE(window);
  Frame();
  // In list mode the choices take the place of the window's own buttons: the right one is the
  // first button and the left one the second. The middle one has an empty caption and is hidden.
  EXPECT_EQ(window->get_FirstButton(), window->rightChoice);
  EXPECT_EQ(window->get_SecondButton(), window->leftChoice);
  EXPECT_FALSE(window->middleChoice->gameObject()->activeSelf());
  struct Case {
    int button;  // 0 left, 1 middle, 2 right
    // The result does not follow the position: left gives 0, middle 2 and right 1.
    int result;
  } cases[] = {{0, 0}, {1, 2}, {2, 1}};
  for (const Case& c : cases) {
    results.clear();
    auto three = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
        "", "t", {Page("row", "")}, Recorder(), "yes", "no", "maybe", 1, -1.0f, 0, 0, false, true, false, false, ""));
    Frame();
    // The order must match the numbering of the cases, as the case's number is used as the index
    // here.
    const engine::Ref<WindowButton> buttons[] = {three->leftChoice, three->middleChoice, three->rightChoice};
    for (const auto& b : buttons) EXPECT_TRUE(b->gameObject()->activeSelf());
    buttons[c.button]->Click();
    // The second click falls in the same frame, before the closed window has gone, and must not
    // report again.
    buttons[c.button]->Click();
    Frame();
    EXPECT_EQ(results, (std::vector<WindowResult>{c.result})) << c.button;
  }
}

TEST_F(DialogWindowsTest, PagesOfAChoiceDialogLeadToItsChoices) {
  auto window = engine::RefCast<ChoiceDialogWindow>(WindowHelpers::ShowListWindow8(
      "", "t", {Page("page_1", "A"), Page("page_2", "B")}, Recorder(), "yes", "no", "", 1, -1.0f, 0, 0, false, false,
      false, false, ""));
  ASSERT_TRUE(window);
  Frame();
  // The button is kept in a variable because the window may no longer offer it as its first button
  // once the choices are showing.
  auto own = window->get_FirstButton();
  ASSERT_TRUE(own);
  EXPECT_FALSE(window->leftChoice->gameObject()->activeSelf());
  // On any page but the last, the window's own button turns the page. On the last it gives way to
  // the choices, which were hidden until then so that no answer can be given early.
  own->Click();
  Frame();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(window->bodyLabel->get_Alias(), "page_2");
  EXPECT_FALSE(own->gameObject()->activeSelf());
  EXPECT_TRUE(window->leftChoice->gameObject()->activeSelf());
  EXPECT_TRUE(window->rightChoice->gameObject()->activeSelf());
  window->leftChoice->Click();
  EXPECT_EQ(results, (std::vector<WindowResult>{0}));
}

// --- nickname ---

engine::Ref<NicknameWindow> OpenNickname() {
  return engine::RefCast<NicknameWindow>(WindowHelpers::ShowNickname());
}

TEST_F(DialogWindowsTest, ABrokenRuleShowsItsMessageInRedAndKeepsTheWindowOpen) {
  struct Case {
    // Two characters are too few and 17 too many, while three will do. A space is refused, and so
    // are digits with no letter. The name with the two-byte letter is accepted, so letters outside
    // ASCII are allowed.
    const char* text;
    const char* message;  // null: accepted
  } cases[] = {
      {"ab", WindowHelpers::kNicknameLengthMessage},
      {"seventeen_letters", WindowHelpers::kNicknameLengthMessage},
      {"bad name", WindowHelpers::kNicknameCharactersMessage},
      {"12345", WindowHelpers::kNicknameCharactersMessage},
      {"J\xC3\xBCrgen_7", nullptr},
      {"abc", nullptr},
  };
  for (const Case& c : cases) {
    auto window = OpenNickname();
    ASSERT_TRUE(window);
    Frame();
    // The length message is on show before anything is typed. For a name of the wrong length the
    // text therefore stays the same, and it is the colour checked below that tells the failure.
    EXPECT_EQ(window->messageLabel->get_Alias(), WindowHelpers::kNicknameLengthMessage);
    int confirmed = 0;
    window->Confirmed.AddListener([&confirmed](std::string) { ++confirmed; });
    window->input->set_text(c.text);
    window->get_FirstButton()->Click();
    if (c.message) {
      EXPECT_FALSE(window->get_IsClosed()) << c.text;
      EXPECT_EQ(window->messageLabel->get_Alias(), c.message) << c.text;
      EXPECT_EQ(window->messageLabel->color(), NicknameWindow::FailColour());
      EXPECT_EQ(confirmed, 0);
      // A refused name leaves the window open, so it is cancelled here to let the next case start
      // with a fresh one.
      window->Cancel();
    } else {
      EXPECT_TRUE(window->get_IsClosed()) << c.text;
      EXPECT_EQ(confirmed, 1) << c.text;
    }
    Frame();
  }
}

TEST_F(DialogWindowsTest, TheNicknameReportsOnceWithTheTextOrCancelled) {
  struct Case {
    int way;  // 0 confirm, 1 cancel button, 2 back key, 3 back out of the field
    bool cancelled;
    const char* text;
  } cases[] = {{0, false, "RIPOSTE_1"}, {1, true, ""}, {2, true, ""}, {3, true, ""}};  // typed in upper case
  for (const Case& c : cases) {
    std::vector<NicknameResult> reported;
    NicknameArgs args;
    args.caption = WindowHelpers::kNicknameCaption;
    args.cancelCaption = WindowHelpers::kCancelCaption;
    // Each rule stands with the message shown when it fails. The text used here has nine
    // characters, so it passes and the confirm case goes through.
    args.finalRules = {{&WindowHelpers::NicknameLengthRule, WindowHelpers::kNicknameLengthMessage}};
    args.callback = [&reported](const NicknameResult& r) { reported.push_back(r); };
    // The caller's own value travels through the window untouched and comes back in the result. It
    // is read with a cast to int that throws if the stored type differs.
    args.userData = 42;
    auto window = engine::RefCast<NicknameWindow>(WindowManager::Open(17, args));
    ASSERT_TRUE(window);
    Frame();
    std::vector<WindowResult> closed;
    // The closing event is counted apart from the callback, since either could fire twice without
    // the other.
    window->Closed.AddListener([&closed](WindowResult r) { closed.push_back(r); });
    // The text is set for the cancelling cases as well, so the empty text expected there shows
    // that a cancelled window does not hand over what was typed.
    window->input->set_text("riposte_1");
    if (c.way == 0) window->get_FirstButton()->Click();
    if (c.way == 1) window->get_SecondButton()->Click();
    if (c.way == 2) WindowStack::Instance().Back();
    if (c.way == 3) {
      // The field must have the focus before the escape character is typed, or the key would not
      // reach it; the frame in between lets the selection take effect.
      window->input->Select();
      Frame();
      ASSERT_TRUE(window->input->isFocused());
      engine::InputDriver::TypeText("\x1b");
      Frame();
    }
    // A second finish reaches nobody (the window goes at the end of the frame it closed in).
    if (window) {
      window->Cancel();
      window->CloseWithResult(1);
    }
    Frame();
    ASSERT_EQ(reported.size(), 1u) << c.way;
    EXPECT_EQ(reported[0].cancelled, c.cancelled) << c.way;
    EXPECT_EQ(reported[0].text, c.text) << c.way;
    EXPECT_EQ(std::any_cast<int>(reported[0].userData), 42);
    EXPECT_EQ(closed.size(), 1u) << c.way;
    EXPECT_EQ(WindowStack::Instance().Count(), 0u);
  }
}

// Windows 17 and 22 as the player edits them: every letter in upper case, the panel lifted out
// of the keyboard's way while the field is edited and lowered when the edit ends.
TEST_F(DialogWindowsTest, TheNameFieldsShowUpperCaseAndLiftWhileEdited) {
  // The field learns of its selection from the event system, as on a device.
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  for (const int id : {17, 22}) {
    auto window = engine::RefCast<NicknameWindow>(id == 17 ? WindowHelpers::ShowNickname()
                                                           : WindowHelpers::ShowNicknameVariant("prompt", 1));
    ASSERT_TRUE(window) << id;
    Frames(90);  // the opening animation has placed the body
    auto panel = window->body->GetComponent<engine::RectTransform>();
    window->input->Select();
    Frame();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, NicknameWindow::kLiftedY) << id << ": lifted while edited";
    engine::InputDriver::TypeText("ada_7");
    Frame();
    EXPECT_EQ(window->input->text(), "ADA_7") << id;
    // A line break ends the edit and lowers the panel, but does not confirm the name: an answer
    // takes a separate press.
    engine::InputDriver::TypeText("\n");
    Frame();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f) << id << ": lowered when the edit ends";
    EXPECT_FALSE(window->get_IsClosed()) << id << ": ending the edit is no answer";
    window->Cancel();
    Frame();
  }
}

// Window 22 takes the choice only when the shipped word is typed, in either language and in any
// case (the field shows it in upper case); the red hint shows until then.
TEST_F(DialogWindowsTest, TheAccountChoiceIsConfirmedByTypingItsShippedWord) {
  constexpr const char* kWord = "online.account_choice_word";
  for (const char* language : {"en", "de"}) {
    Localization::SetLanguage(Localization::FindLanguage(language), false);
    std::string lower = Localization::Get(kWord);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of a non-ASCII letter can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<NicknameResult> answers;
    // The prompt holds markup, a percent key and a placeholder on purpose: all three must come out
    // as plain characters, with nothing formatted or looked up.
    auto window = engine::RefCast<NicknameWindow>(WindowHelpers::ShowNicknameVariant(
        "<b>%button_ok</b> {0}", 1, [&answers](const NicknameResult& r) { answers.push_back(r); }, kWord));
    ASSERT_TRUE(window) << language;
    Frame();
    EXPECT_EQ(window->bodyLabel->text(), "<b>%button_ok</b> {0}") << "the players' names are shown as they stand";
    EXPECT_FALSE(window->bodyLabel->GetGenerationSettings({1000.0f, 1000.0f}).richText);
    EXPECT_FALSE(window->messageLabel->gameObject()->activeSelf()) << language;
    EXPECT_EQ(window->messageLabel->get_Alias(), AccountChoiceWindow::kHintAlias);
    EXPECT_EQ(window->messageLabel->color(), NicknameWindow::FailColour());
    // A wrong word is tried first, because the hint starts hidden and appears only after a failed
    // confirmation.
    window->input->set_text("nope");
    window->get_FirstButton()->Click();
    EXPECT_FALSE(window->get_IsClosed()) << language << ": a wrong word keeps the window";
    EXPECT_TRUE(window->messageLabel->gameObject()->activeSelf()) << language;
    // The word goes in as lower case and the field turns it into upper case, so the comparison has
    // to accept it whatever the case of the shipped word. The change of text alone hides the hint,
    // before any press.
    window->input->set_text(lower);
    EXPECT_EQ(window->input->text(), NicknameWindow::UpperCase(lower));
    EXPECT_FALSE(window->messageLabel->gameObject()->activeSelf()) << language << ": typing hides the hint";
    window->get_FirstButton()->Click();
    EXPECT_TRUE(window->get_IsClosed()) << language << ": the shipped word confirms";
    ASSERT_EQ(answers.size(), 1u) << language;
    EXPECT_FALSE(answers[0].cancelled) << language;
    Frame();
  }
  // The loop ends in German, and the language is set through a static call, so English is put back
  // for the tests that follow.
  Localization::SetLanguage(Localization::FindLanguage("en"), false);
}

// --- all three ---

TEST_F(DialogWindowsTest, EachDialogClosesByButtonAndBackKeyWithOneCallback) {
  struct Opener {
    const char* name;
    std::function<WindowRef(std::function<void(const WindowResult&)>)> open;
    // In each row the back key gives the same result as the second button. That is 0 as a rule,
    // but 2 where the left caption is empty and the middle choice is the one that declines.
    WindowResult first, second, back;
  } openers[] = {
      {"paged", [](auto cb) { return WindowHelpers::ShowPagedDialog("", "t", {Page("p", "")}, cb, "no", true, "yes", 1, 0,
                                                                   false, false); },
       1, 0, 0},
      {"choice", [](auto cb) { return WindowHelpers::ShowListWindow8("", "t", {Page("p", "")}, cb, "yes", "no", "", 1,
                                                                    -1.0f, 0, 0, false, true, false, false, ""); },
       1, 0, 0},
      {"choice, paged", [](auto cb) { return WindowHelpers::ShowListWindow8("", "t", {Page("p", "")}, cb, "yes", "", "no",
                                                                           1, -1.0f, 0, 0, false, false, false, false,
                                                                           ""); },
       1, 2, 2},
      {"preset", [](auto cb) { return WindowHelpers::ShowPresetDialog(17, cb, 1); }, 1, 0, 0},
  };
  for (const Opener& o : openers) {
    for (int way = 0; way < 3; ++way) {
      results.clear();
      auto window = engine::RefCast<WindowBase>(o.open(Recorder()));
      ASSERT_TRUE(window) << o.name;
      Frame();
      EXPECT_EQ(WindowStack::Instance().Count(), 1u);
      engine::Ref<WindowButton> first = window->get_FirstButton();
      engine::Ref<WindowButton> second = window->get_SecondButton();
      // A paged choice dialog on its last page offers no first button of its own, so the choices
      // are taken from the window directly.
      if (auto choice = engine::RefCast<ChoiceDialogWindow>(window); choice && !first) {
        // Paged, the choices stand in their own row.
        first = choice->rightChoice;
        second = choice->middleChoice->gameObject()->activeSelf() ? choice->middleChoice : choice->leftChoice;
      }
      if (way == 0) first->Click();
      if (way == 1) second->Click();
      if (way == 2) WindowStack::Instance().Back();
      Frame();
      // A tick after the close must add no second result.
      Tick();
      const WindowResult expected = way == 0 ? o.first : way == 1 ? o.second : o.back;
      EXPECT_EQ(results, (std::vector<WindowResult>{expected})) << o.name << " " << way;
      // Both the stack and the manager's list have to be empty, and the next opening relies on it
      // by expecting a count of exactly 1.
      EXPECT_EQ(WindowStack::Instance().Count(), 0u);
      EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 0u);
    }
  }
}

TEST_F(DialogWindowsTest, AForeignRecordIsLoggedAndClosesWithZero) {
  for (int id : {7, 8, 17}) {
    log().Clear();
    // A plain string stands in for the record each window expects, so reading the arguments fails
    // on the type and not on a value.
    WindowRef window = WindowManager::Open(id, std::string("not a record"));
    Frame();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "opened without its record")) << id;
    auto base = engine::RefCast<WindowBase>(window);
    // After the frame the window may already have gone, so no window and a closed window are
    // equally good.
    EXPECT_TRUE(!base || base->get_IsClosed()) << id;
    EXPECT_EQ(WindowStack::Instance().Count(), 0u) << id;
  }
}

}  // namespace
}  // namespace riposte

#include "platform/engine/application.h"
#include "screens/windows/message_windows.h"
#include "tests/support/golden_picture.h"
#include "ui/windows/feature_windows.h"

namespace riposte {
namespace {

// What a player sees of each window, against its golden picture, every text legible.
TEST_F(DialogWindowsTest, EachWindowLooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  // The fixture registers only the dialog windows, and the table below opens others as well.
  RegisterMessageWindows();
  struct Case {
    const char* golden;
    // Opening is put off until the case's turn, so that only one window at a time is in the
    // picture.
    std::function<WindowRef()> open;
  } cases[] = {
      {"window_7.png",
       [] {
         // Two pages are passed so that the first shows its own caption; with a single page the
         // final caption would replace it.
         DisplayItem page("dialog_sample_page", "choice_continue");
         return WindowHelpers::ShowPagedDialog("guide", "reward_title", {page, DisplayItem("reward_granted", "")},
                                               nullptr, "button_cancel", true, "button_ok", 1, 0, true, false);
       }},
      {"window_8.png",
       [] {
         // The threshold of 15 with the tier shown puts the silver badge in the picture, by the
         // tiers loaded in the set-up.
         return WindowHelpers::ShowListWindow8("host|mirror", "reward_title", {DisplayItem("dialog_sample_page", "")},
                                               nullptr, "choice_continue", "choice_back", "", 1, 15.0f, 0, 0, true,
                                               false, false, false, "");
       }},
      {"window_17.png", [] { return WindowHelpers::ShowNickname(); }},
      {"window_3.png", [] { return WindowHelpers::ShowWindow3(0, 1, 250, nullptr, 5400); }},
      // The notice, the item effects and the kind message windows, and a stand-in (the league)
      // for the windows of the features above the interface.
      {"window_2.png", [] { return WindowHelpers::ShowFightNotice(nullptr, 7); }},
      {"window_5.png", [] { return WindowHelpers::ShowWindow5({}, 0, nullptr); }},
      {"window_6.png", [] { return WindowHelpers::ShowWindow6(0, nullptr, {}); }},
      {"window_stand_in.png",
       [] {
         FeatureWindow::RegisterMissing();
         return WindowHelpers::ShowLeague();
       }},
  };
  for (const Case& c : cases) {
    auto window = engine::RefCast<WindowBase>(c.open());
    ASSERT_TRUE(window) << c.golden;
    // The name fields get a text so that the picture shows a filled field; it appears in upper
    // case.
    if (auto nickname = engine::RefCast<NicknameWindow>(window)) nickname->input->set_text("Riposte_1");
    // The shared panel and buttons are the art set's pictures, not their plain fallback colours.
    for (const char* part : {"Panel", "FirstButton", "SecondButton"}) {
      auto partObject = window->transform()->Find(part);
      // Not every window has all three parts, so an absent one is passed over. A part that is
      // there must have an image with a sprite.
      if (!partObject) continue;
      auto image = partObject->gameObject()->GetComponent<engine::Image>();
      ASSERT_TRUE(image && image->sprite()) << c.golden << " " << part;
      EXPECT_NE(image->sprite()->name(), "fallback") << c.golden << " " << part;
    }
    Frames(3);
    testing::ExpectFrameLooksLikeGolden(std::string("tests/screens/golden/") + c.golden);
    // Closed before the next case, so that this window does not appear in the following picture.
    window->CloseWithResult(0);
    Frame();
  }
}

}  // namespace
}  // namespace riposte
