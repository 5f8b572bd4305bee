// The container dialog's rows: a link row's height after its short fit (at least the minimum,
// else the text's height and a margin), a fit stopped by disabling the row, a text row that
// keeps its size without one, and addresses that open only through the link check.
#include "screens/windows/dialog_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/resources.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// Tests the link and text rows on a bare canvas, without the dialog around them. Bind fills a row
// from a record; a link row then goes on fitting its height over the next frames, while a text row
// has its height at once. A click on a link goes through the link check to these hooks, which
// allow a single host and record the address instead of opening it.
class OpeningHooks : public WindowHelpers::Hooks {
 public:
  std::vector<std::string> AllowedHosts() override { return {"riposte.example"}; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class DialogRowsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hooks_ = std::make_shared<OpeningHooks>();
    // The hooks are shared by the whole program, so TearDown takes them out before the engine goes
    // down.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windowHelpers = hooks_; });
    canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    EngineTest::TearDown();
  }
  engine::Ref<LinkRowView> Link() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Link", canvas_->transform());
    auto row = go->AddComponent<LinkRowView>();
    auto labelObject = engine::GameObject::CreateWith<engine::RectTransform>("Label", go->transform());
    // The starting height of 30 matters: it is what remains when a fit is stopped before it has
    // done anything.
    labelObject->GetComponent<engine::RectTransform>()->set_sizeDelta({300.0f, 30.0f});
    row->label = labelObject->AddComponent<TextEx>();
    // The fit measures the text, so the label needs a real font before Bind is called.
    row->label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
    row->label->set_fontSize(24);
    row->button = go->AddComponent<engine::Button>();
    return row;
  }
  // A minimum of -1 sets no lower limit, which leaves the height to the text alone.
  static DisplayItem Entry(const std::string& text, float minimum, const std::string& address = "") {
    DisplayItem e(text, "");
    e.kind = 2;
    e.floatValue = minimum;
    e.text3 = address;
    return e;
  }
  float Height(const engine::Ref<LinkRowView>& row) const { return row->label->rectTransform()->rect().height; }

  std::shared_ptr<OpeningHooks> hooks_;
  engine::Ref<engine::GameObject> canvas_;
};

TEST_F(DialogRowsTest, LinkRowsFitTheirTextAfterAShortWait) {
  Frame();
  auto shortRow = Link();
  shortRow->Bind(Entry("one line", 120.0f));
  auto tallRow = Link();
  Localization::Init();
  // The record's text is looked up as an alias, so this entry turns four_lines into a text with
  // three line breaks.
  Localization::MergeEntries({{"four_lines", "one\ntwo\nthree\nfour"}});
  tallRow->Bind(Entry("four_lines", -1.0f));
  EXPECT_FLOAT_EQ(Height(shortRow), 120.0f);  // the minimum at once
  EXPECT_TRUE(tallRow->Fitting());
  Frames(3);
  // The fit may only raise the height above the minimum: one line needs far less than 120, so
  // nothing changes.
  EXPECT_FLOAT_EQ(Height(shortRow), 120.0f);
  EXPECT_FALSE(tallRow->Fitting());
  EXPECT_FLOAT_EQ(Height(tallRow), tallRow->label->preferredHeight() + 10.0f);
  // Guards the check above, which would also hold for a single line: more than 60 shows that the
  // text really was laid out on several lines.
  EXPECT_GT(Height(tallRow), 60.0f);
}

TEST_F(DialogRowsTest, DisablingTheRowStopsItsFit) {
  Frame();
  auto row = Link();
  row->Bind(Entry("one\ntwo\nthree", -1.0f));
  // Comes right after Bind, before any frame, so the pending fit has not measured yet. If it went
  // on regardless, three lines would push the label well past 30.
  row->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_FLOAT_EQ(Height(row), 30.0f);
}

TEST_F(DialogRowsTest, AddressesOpenOnlyThroughTheLinkCheck) {
  struct Case {
    const char* address;
    bool opened;
  };
  // Scheme and host must both pass. The second address has the right host but plain http, the
  // third has https but a host that is not listed, and the fourth has neither.
  const Case cases[] = {{"https://riposte.example/help", true},
                        {"http://riposte.example/help", false},
                        {"https://elsewhere.example/", false},
                        {"file:///etc/passwd", false}};
  for (const auto& c : cases) {
    // One hooks object serves all the cases, so an address left from the previous one would count
    // as opened.
    hooks_->opened.clear();
    auto row = Link();
    row->Bind(Entry("help", -1.0f, c.address));
    row->button->onClick().Invoke();
    EXPECT_EQ(!hooks_->opened.empty(), c.opened) << c.address;
  }
}

TEST_F(DialogRowsTest, ATextRowWithoutAFontSizeKeepsItsOwn) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Text", canvas_->transform());
  auto row = go->AddComponent<TextRowView>();
  row->label = go->AddComponent<LabelAlias>();
  row->label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  row->label->SetBaseFontSize(22);
  DisplayItem e("plain words", "");
  e.kind = 0;
  // A size of -1 means the record sets none, so the label keeps its 22; the flag below it makes
  // the text italic.
  e.intValue = -1;
  e.extraFlag = true;
  row->Bind(e);
  EXPECT_EQ(row->label->GetBaseFontSize(), 22);
  EXPECT_EQ(row->label->fontStyle(), engine::FontStyle::Italic);
  // The height equals the text's own, without the extra 10 of a link row, and is right with no
  // frame in between.
  EXPECT_FLOAT_EQ(row->label->rectTransform()->rect().height, row->label->preferredHeight());
  e.intValue = 30;
  // Binding the same view again must replace the earlier size, so 30 takes the place of 22.
  row->Bind(e);
  EXPECT_EQ(row->label->GetBaseFontSize(), 30);
}

}  // namespace
}  // namespace riposte
