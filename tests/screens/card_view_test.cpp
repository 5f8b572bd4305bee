// The card view: its callback runs once whether the card is closed or destroyed another way, the
// opener skips an owner that is gone, and a data card keeps its record.
#include "screens/card_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

class CardOwner : public engine::MonoBehaviour {
 public:
  int closed = 0;
  void OnCardClosed() { ++closed; }
};

class CardViewTest : public testing::LocalizedEngineTest {};

TEST_F(CardViewTest, ClosingCallsBackOnceAndDestroysTheCard) {
  int calls = 0;
  engine::Ref<CardView> card = CardView::Create(CardView::Callback([&calls] { ++calls; }));
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->text);
  EXPECT_EQ(card->text->get_Alias(), CardView::kTextAlias);
  card->Close();
  card->Close();
  EXPECT_EQ(calls, 1);
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(calls, 1);
}

TEST_F(CardViewTest, ACardDestroyedWithoutClosingStillCallsBackOnce) {
  int calls = 0;
  engine::Ref<CardView> card = CardView::Create(CardView::Callback([&calls] { ++calls; }));
  ASSERT_TRUE(card);
  engine::Object::Destroy(card->gameObject());
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(calls, 1);
}

TEST_F(CardViewTest, TheOpenerRunsTheOwnersHandlerOnlyWhileTheOwnerLives) {
  auto object = engine::GameObject::Create("Owner");
  engine::Ref<CardOwner> owner = object->AddComponent<CardOwner>();
  CardView::OpenFor(owner, &CardOwner::OnCardClosed)->Close();
  EXPECT_EQ(owner->closed, 1);

  engine::Ref<CardView> second = CardView::OpenFor(owner, &CardOwner::OnCardClosed);
  engine::Object::Destroy(object);
  Frame();
  ASSERT_FALSE(owner);
  ASSERT_TRUE(second);
  second->Close();  // the owner is gone: nothing runs
  Frame();
  EXPECT_FALSE(second);
}

TEST_F(CardViewTest, ADataCardKeepsItsRecord) {
  engine::Ref<CardView> card = CardView::CreateWithData(std::string("notes"));
  ASSERT_TRUE(card);
  ASSERT_NE(std::any_cast<std::string>(&card->Data()), nullptr);
  EXPECT_EQ(std::any_cast<std::string>(card->Data()), "notes");
  card->Close();
  EXPECT_TRUE(card->IsClosed());
}

}  // namespace
}  // namespace riposte
