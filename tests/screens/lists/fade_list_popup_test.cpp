// The fading list popup: which records get an entry, and its reveal on real time (two short
// waits at a near-zero alpha, then fully opaque), restarted by a new show, frozen by a stop.
#include "screens/lists/fade_list_popup.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;

// Wires the popup by hand as a prefab would: the canvas group whose alpha the reveal drives, the
// container that receives the entries and the template they are made from.
class FadeListPopupTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    Frame();
    auto root = GameObject::Create("Popup");
    root->AddComponent<engine::RectTransform>();
    popup_ = root->AddComponent<FadeListPopup>();
    popup_->group = root->AddComponent<engine::CanvasGroup>();
    auto list = GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    popup_->container = list->AddComponent<engine::RectTransform>();
    // The check keeps the path from being registered twice when several tests run in one process.
    if (!engine::Prefabs::IsRegistered(kEntryPath)) engine::Prefabs::Register(kEntryPath, "Entry", BuildEntry);
    popup_->entryTemplate = engine::Prefabs::Template(kEntryPath);
  }
  static constexpr const char* kEntryPath = "Tests/FadeListEntry";
  // The label sits on the entry's root and the number on a child named "Count"; the first test
  // picks the number texts out by that name, so renaming the child empties its list.
  static void BuildEntry(GameObject& entry) {
    entry.AddComponent<engine::RectTransform>();
    entry.AddComponent<LabelAlias>();
    auto count = GameObject::Create("Count");
    count->transform()->SetParent(entry.transform(), false);
    count->AddComponent<engine::Text>();
  }
  float Alpha() const { return popup_->group->alpha(); }
  // One frame a little longer than one reveal wait.
  void Wait() { Frame(FadeListPopup::kRevealWait * 1.2); }

  Ref<FadeListPopup> popup_;
};

TEST_F(FadeListPopupTest, OnlyRecordsWithAPositiveCountGetAnEntry) {
  // Counts 3 and 12 pass, 0 and -2 are dropped, and the two entries keep the order of their
  // records.
  popup_->Show({{"button_ok", 3}, {"button_cancel", 0}, {"button_back", -2}, {"button_yes", 12}});
  ASSERT_EQ(popup_->EntryCount(), 2u);
  const auto labels = popup_->container->gameObject()->GetComponentsInChildren<LabelAlias>(true);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text(), Localization::Get("button_ok"));
  EXPECT_EQ(labels[1]->text(), Localization::Get("button_yes"));
  std::vector<std::string> counts;
  for (const auto& text : popup_->container->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    if (text->gameObject()->name() == "Count") counts.push_back(text->text());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "12"}));
  // Shown again, the old entries go.
  popup_->Show({{"button_ok", 1}});
  // The old entries are counted a frame later, so they need not be gone the moment Show returns.
  Frame();
  EXPECT_EQ(popup_->container->gameObject()->GetComponentsInChildren<LabelAlias>(true).size(), 1u);
}

TEST_F(FadeListPopupTest, ItTurnsOpaqueAfterTwoRealTimeWaitsWhateverTheTimeScale) {
  // At scale 0 scaled time stands still, so a reveal that counted it would never turn opaque. The
  // scale is global and is put back at the end for the tests that follow.
  engine::Time::set_timeScale(0.0f);
  popup_->Show({{"button_ok", 1}});
  EXPECT_FLOAT_EQ(Alpha(), FadeListPopup::kHiddenAlpha);
  Wait();
  EXPECT_FLOAT_EQ(Alpha(), FadeListPopup::kHiddenAlpha);
  Wait();
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_FALSE(popup_->IsRevealing());
  engine::Time::set_timeScale(1.0f);
}

TEST_F(FadeListPopupTest, ShownAgainDuringTheWaitsItStartsOverAndAStopFreezesIt) {
  popup_->Show({{"button_ok", 1}});
  Wait();
  // A value neither hidden nor opaque, so the next check proves that Show itself sets the hidden
  // alpha. One wait of the first reveal is already spent: had it gone on, the next Wait would end
  // it at 1.
  popup_->group->set_alpha(0.5f);
  popup_->Show({{"button_ok", 2}});
  EXPECT_FLOAT_EQ(Alpha(), FadeListPopup::kHiddenAlpha);
  Wait();
  EXPECT_FLOAT_EQ(Alpha(), FadeListPopup::kHiddenAlpha);
  Wait();
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  popup_->Show({{"button_ok", 3}});
  Wait();
  popup_->StopReveal();
  // With the wait before the stop this makes six, well past the two a reveal needs, so a reveal
  // still running would show as opaque.
  for (int i = 0; i < 5; ++i) Wait();
  EXPECT_FLOAT_EQ(Alpha(), FadeListPopup::kHiddenAlpha);
  EXPECT_FALSE(popup_->IsRevealing());
}

}  // namespace
}  // namespace riposte
