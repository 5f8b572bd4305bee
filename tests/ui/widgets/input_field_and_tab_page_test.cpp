/*
 * Checks two small widgets on bare engine objects: the game's input field and the pages of a tab
 * set. The field passes its colours on to its target graphic and its text component, and reports
 * its first selection to listeners. The tab set switches pages by index, and a page talks to its
 * owner through one callback. The calls are made directly, without pointer or key input.
 */
#include <gtest/gtest.h>

#include <any>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "ui/widgets/tab_group.h"
#include "ui/windows/game_input_field.h"

namespace riposte {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;

// Needs nothing beyond the engine fixture; the name groups the two tests.
class InputFieldAndTabPageTest : public engine::testing::EngineTest {};

TEST_F(InputFieldAndTabPageTest, InputFieldTellsOfItsFirstSelectionOnceAndRecolours) {
  auto events = GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  auto object = GameObject::CreateWith<engine::RectTransform>("input");
  auto frame = object->AddComponent<engine::Image>();
  auto field = object->AddComponent<GameInputField>();
  std::vector<GameInputField*> firsts;
  field->FirstSelected.Add(static_cast<const engine::Object*>(nullptr),
                           [&](GameInputField* f) { firsts.push_back(f); });
  // No target graphic yet: the frame reads white and a colour goes nowhere.
  field->set_targetGraphic(nullptr);
  field->SetFrameColour(1, 0, 0, 1);
  EXPECT_EQ(field->GetFrameColour(), (Color{1, 1, 1, 1}));
  // The frame's own image is untouched too, although it sits on the same object as the field.
  EXPECT_EQ(frame->color(), (Color{1, 1, 1, 1}));
  field->set_targetGraphic(frame);
  field->SetFrameColour(0.5f, 0.25f, 0, 1);
  EXPECT_EQ(frame->color(), (Color{0.5f, 0.25f, 0, 1}));

  auto textObject = GameObject::CreateWith<engine::RectTransform>("text", object->transform());
  auto text = textObject->AddComponent<engine::Text>();
  field->set_textComponent(text);
  // The inner colour is the text component's, so that component has to be set first.
  field->SetInnerColour(0, 0, 1, 1);
  EXPECT_EQ(text->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(field->GetInnerColour(), (Color{0, 0, 1, 1}));

  engine::BaseEventData data;
  // Any value other than 0 would do: a select and deselect puts the marker back to 0.
  field->SetDeselectMarker(7);
  field->OnSelect(data);
  field->OnDeselect(data);
  EXPECT_EQ(field->DeselectMarker(), 0);
  field->OnSelect(data);
  // Two selections, one report: the deselect in between does not arm the event again.
  EXPECT_EQ(firsts, (std::vector<GameInputField*>{field.get()}));
  field->set_text("name");
  field->Clear();
  EXPECT_EQ(field->text(), "");
  // Checked while compiling: both names mean one type, so code using either gets the same field.
  static_assert(std::is_same_v<TextInputField, GameInputField>);
}

TEST_F(InputFieldAndTabPageTest, TabPagesReportShownByTheirOwnFlagAndSwitchInTheSet) {
  auto parent = GameObject::CreateWith<engine::RectTransform>("parent");
  std::vector<Ref<TabPage>> pages;
  TabSet set;
  set.Init(nullptr);
  for (int i = 0; i < 2; ++i) {
    auto button = GameObject::CreateWith<engine::RectTransform>("tab" + std::to_string(i));
    // The pages share a parent and the buttons do not, so hiding the parent later affects the
    // pages alone.
    auto page = GameObject::CreateWith<engine::RectTransform>("page" + std::to_string(i), parent->transform());
    pages.push_back(page->AddComponent<TabPage>());
    set.AddTab(button->AddComponent<engine::Button>(), pages.back());
  }
  // Shows page 1 and hides page 0 through the pages' own active flags, which is what IsShown
  // reads.
  set.Select(1);
  parent->SetActive(false);  // a hidden parent does not hide the page itself
  EXPECT_TRUE(pages[1]->IsShown());
  EXPECT_FALSE(pages[0]->IsShown());
  EXPECT_EQ(set.CurrentPage(), pages[1]);
  EXPECT_EQ(set.CurrentIndex(), 1);
  pages[0]->RequestClose();  // no owner: nothing, no error
  std::vector<std::string> heard;
  // One callback serves both messages: an empty any means a request to close, an any with a value
  // is data.
  pages[0]->callback = [&](const std::any& a) { heard.push_back(a.has_value() ? "value" : "close"); };
  pages[0]->RequestClose();
  pages[0]->RaiseCallback(3);
  pages[0]->SetData(std::string("ignored"));
  // SetData does not reach the callback, so two messages are heard from the three calls.
  EXPECT_EQ(heard, (std::vector<std::string>{"close", "value"}));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace riposte
