// A clan chat row: how long ago its message was sent by the server clock (the worked ages, a
// message a little ahead, one too far ahead), the label kept within a minute and redone for a
// language change; the bubble chosen by kind and grown by the text; the colour and the online
// switch.
#include "online/internal/chat_message_row.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/event_hub.h"
#include "online/online_session.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

// The server time the tests start from; message times are worked out backwards from the server
// clock.
constexpr int64_t kChatMessageRowNow = 1800000000000;  // ms

class ChatMessageRowTest : public testing::LocalizedEngineTest {
 protected:
  // Builds the smallest row the tests need: a text of known size and a time label, both children
  // of the row. The clock is set first, since Sent reads the server time.
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    EventHub::Instance()->OnServerTimeMillis(kChatMessageRowNow);
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Row");
    row_ = go->AddComponent<ChatMessageRow>();
    auto text = engine::GameObject::CreateWith<engine::RectTransform>("Text", go->transform());
    text->GetComponent<engine::RectTransform>()->set_sizeDelta({300.0f, 40.0f});
    row_->messageText = text->AddComponent<engine::Text>();
    // One object serves as both the measured text and the graphic that takes the colour; the
    // colour test clears just this second reference.
    row_->textGraphic = row_->messageText;
    auto label = engine::GameObject::CreateWith<engine::RectTransform>("Time", go->transform());
    row_->timeLabel = label->AddComponent<LabelAlias>();
  }
  // Turns an age into a send time, so a negative age gives a message ahead of the server clock.
  ChatMessage Sent(int64_t ageMs, int kind = 1) const {
    return ChatMessage{kind, "hello", OnlineClient::ServerNowMs() - ageMs};
  }
  engine::Ref<ChatMessageRow> row_;
};

TEST_F(ChatMessageRowTest, TheLabelTellsTheAgeByTheServerClock) {
  // Ages are rounded down: 3599999 is one millisecond short of an hour and reads 59m. Seconds are
  // dropped and a zero minute part is left out, so 2 hours and 10 seconds reads 2h, while 3 hours
  // and 125 seconds reads 3h 2m.
  struct Case {
    int64_t age;
    const char* text;
  } cases[] = {
      {30000, "just now"},       {5 * 60000, "5m ago"},         {2 * 3600000 + 10000, "2h ago"},
      {-999, "just now"},        {3599999, "59m ago"},          {3600000, "1h ago"},
      {3 * 3600000 + 125000, "3h 2m ago"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(row_->TimeText(c.age), c.text) << c.age;
    // A fresh row for each age, so no label or minute kept from the case before can decide the
    // result.
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Other");
    auto other = go->AddComponent<ChatMessageRow>();
    other->timeLabel = go->AddComponent<LabelAlias>();
    other->Set(Sent(c.age));
    EXPECT_EQ(other->timeLabel->GetText(), c.text) << c.age;
  }
  // Further ahead than a second: the label stays as it was.
  EXPECT_TRUE(ChatMessageRow::AgeOf(-1000).later);
  // An age of -1000 already counts as later, while -999 above still reads as just now. The preset
  // text shows whether the label was written at all.
  row_->timeLabel->SetText("before");
  row_->Set(Sent(-1000));
  EXPECT_EQ(row_->timeLabel->GetText(), "before");
}

TEST_F(ChatMessageRowTest, TheSameMinuteLeavesTheLabelAndALanguageChangeRedoesIt) {
  row_->Set(Sent(5 * 60000));
  ASSERT_EQ(row_->timeLabel->GetText(), "5m ago");
  // Text put in by hand works as a marker: it survives a refresh within the same minute, and the
  // language change overwrites it although the minute has not moved.
  row_->timeLabel->SetText("kept");
  row_->RefreshTimeLabel();
  EXPECT_EQ(row_->timeLabel->GetText(), "kept");
  Localization::LanguageChanged().Invoke();
  EXPECT_EQ(row_->timeLabel->GetText(), "5m ago");
}

TEST_F(ChatMessageRowTest, TheBubbleIsTheKindsAndGrowsWithTheText) {
  // The bubble prefabs of kinds 1, 2 and 0.
  const char* names[] = {"Kind1", "Kind2", "Kind0"};
  // The template slots follow the order of the names, not the kind numbers: kind 2 is in slot 1
  // and kind 0 in slot 2.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string path = std::string("tests/chat_bubble_") + names[i];
    // The check lets the test run more than once in one process without registering a path twice.
    if (!engine::Prefabs::IsRegistered(path)) {
      engine::Prefabs::Register(path, names[i], [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta({320.0f, 60.0f});
        root.AddComponent<ChatBubble>();
      });
    }
    row_->bubbleTemplates[i] = engine::Prefabs::Template(path);
  }
  row_->Set(Sent(1000, 2));
  ASSERT_TRUE(row_->bubble);
  EXPECT_EQ(row_->bubble->gameObject()->name(), "Kind2(Clone)");
  EXPECT_EQ(row_->bubble->shown.text, "hello");
  EXPECT_FALSE(row_->messageText->gameObject()->activeSelf());
  // The row's own text is hidden behind the bubble but still gives the measure: the row is the
  // bubble's height plus what the text needs beyond the base. A text 20 over the base makes the
  // row 80 high.
  const float extra = row_->messageText->preferredHeight() - ChatMessageRow::kBaseTextHeight;
  auto rowRect = engine::RefCast<engine::RectTransform>(row_->transform());
  EXPECT_FLOAT_EQ(rowRect->sizeDelta().y, 60.0f + extra);
  EXPECT_FLOAT_EQ(rowRect->sizeDelta().x, 320.0f);
  EXPECT_EQ(row_->transform()->GetChild(row_->transform()->childCount() - 1), row_->bubble->transform());
  // An update changes the text, not the size.
  row_->Update(ChatMessage{2, "changed", row_->messageTime});
  EXPECT_EQ(row_->bubble->shown.text, "changed");
  EXPECT_FLOAT_EQ(rowRect->sizeDelta().y, 60.0f + extra);
}

TEST_F(ChatMessageRowTest, TheColourAndTheOnlineSwitch) {
  row_->SetTextColour(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(row_->TextColour(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  row_->textGraphic = nullptr;
  // Green is asked for with no graphic to take it; reading white afterwards shows that the colour
  // was not remembered elsewhere.
  row_->SetTextColour(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(row_->TextColour(), engine::Color::white());

  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Switch");
  auto online = go->AddComponent<OnlineSwitch>();
  online->firstState = engine::GameObject::CreateWith<engine::RectTransform>("On");
  online->ShowSecond();  // no second object: the first still goes off
  EXPECT_FALSE(online->firstState->activeSelf());
  online->ShowFirst();
  EXPECT_TRUE(online->firstState->activeSelf());
  online->Click();  // no panel: nothing
  int toggles = 0;
  online->toggle = [&toggles] { ++toggles; };
  // Of the two clicks, just this one comes after the callback was set, so the count is 1.
  online->Click();
  EXPECT_EQ(toggles, 1);
}

}  // namespace
}  // namespace riposte
