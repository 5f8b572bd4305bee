// The user slots: each slot's text from its saved user's progress records and level, the
// current user's slot marked, the document read with its bounds, and the shipped document.
#include "screens/user_slots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_paths.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "profile/game_data.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
// The fuzz entry is declared here by hand, so its namespace, name and parameter types have to
// match its definition exactly, or the test does not link.
int FuzzUserSlotDocument(const std::uint8_t* data, std::size_t size);
}  // namespace testing
namespace {

// User 0 is past the keep (code 7), user 1 has two early records (the later name wins: 3),
// user 2 holds a completed record of the last name (8), user 3 has no records, user 5 only
// records that are not completed.
constexpr const char* kUserSlotsUsers = R"(<UserData><UserList>
  <User index="0" level="12"><records>
    <record name="first" completed="1"/><record name="keep" completed="2"/></records></User>
  <User index="1" level="4"><records>
    <record name="second" completed="1"/><record name="first" completed="1"/></records></User>
  <User index="2" level="30"><records><record name="last" completed="1"/></records></User>
  <User index="3" level="2"/>
  <User index="5"><records><record name="first" completed="0"/></records></User>
</UserList></UserData>)";

// The position of a name decides its code, and the empty strings only hold places. With these
// names "second" at position 1 gives 3, "keep" at 5 gives 7 and "last" at 9 gives 8, so adding or
// removing an entry shifts the code of every name after it.
UserSlotTexts Texts() {
  UserSlotTexts texts;
  texts.progressNames = {"first", "second", "", "", "", "keep", "", "", "", "last"};
  return texts;
}

// Gives each test the same saved users in the shared GameData document. Index 4 is left out on
// purpose, as the tests use it for a user that was never saved.
class UserSlotsTest : public testing::DataFilesTest {
 protected:
  // The base set-up runs first and the users are loaded after it. A failed parse stops the test
  // here, since every expected text depends on these records.
  void SetUp() override {
    DataFilesTest::SetUp();
    ASSERT_TRUE(GameData::Instance().UserDocument().load_string(kUserSlotsUsers));
  }
  // Builds a slot with just the parts that a refresh writes to: label, number and highlight. The
  // arrows stay unset, and the arrow test adds its own. Label and slot are created with a
  // RectTransform, which that test needs when it sets the label's width.
  engine::Ref<UserSlotButton> Slot(const std::string& name) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto slot = object->AddComponent<UserSlotButton>();
    slot->label = engine::GameObject::CreateWith<engine::RectTransform>("Label", object->transform())
                      ->AddComponent<LabelAlias>();
    slot->numberLabel = engine::GameObject::CreateWith<engine::RectTransform>("Number", object->transform())
                            ->AddComponent<LabelAlias>();
    slot->highlight = engine::GameObject::Create("Highlight", object->transform());
    return slot;
  }
};

// The text follows from the progress code and the level together. Code 7 gives the finale text and
// code 8 the champion text, both with the level alone, while other codes give the progress text
// with code and level. User 3 has a level but no records and still reads as empty, just like the
// unsaved user 4. User 5 has a record, though not a completed one, so it shows code 0, and level 0
// for its missing attribute.
TEST_F(UserSlotsTest, EachSlotReadsItsUsersProgressAndLevel) {
  const UserSlotTexts texts = Texts();
  GameData& data = GameData::Instance();
  struct Case {
    int user;
    std::string text;
  };
  const Case cases[] = {
      {0, "user_slot_finale{12}"},       {1, "user_slot_progress{3}{4}"}, {2, "user_slot_champion{30}"},
      {3, "user_slot_empty"},            {4, "user_slot_empty"},          {5, "user_slot_progress{0}{0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    EXPECT_EQ(texts.SlotText(data.GetUserElement(c.user)), c.text);
  }
  // The codes between 7 and 8 are written as they stand.
  UserSlotTexts late = texts;
  // Moving "keep" to position 7 gives 7.2 for the same user 0, whose "first" record no longer
  // matches any name. The finale text therefore belongs to code 7 alone and not to everything from
  // 7 upwards.
  late.progressNames = {"", "", "", "", "", "", "", "keep"};
  EXPECT_EQ(late.ProgressCode(data.GetUserElement(0)), 7.2f);
  EXPECT_EQ(late.SlotText(data.GetUserElement(0)), "user_slot_progress{7.2}{12}");
}

// Slot i shows user i and the number i + 1. The current user's slot differs in two ways, by its
// active highlight and by a base font size of 34 instead of 28.
TEST_F(UserSlotsTest, TheListFillsItsSlotsAndMarksTheCurrentSavedUser) {
  auto list = engine::GameObject::Create("List")->AddComponent<UserSlotList>();
  list->SetTexts(Texts());
  for (int i = 0; i < 4; ++i) list->slots.push_back(Slot("Slot" + std::to_string(i)));
  GameData::SetUserIndex(1);
  list->Refresh();
  EXPECT_EQ(list->slots[0]->label->get_Alias(), "user_slot_finale{12}");
  EXPECT_EQ(list->slots[3]->label->get_Alias(), "user_slot_empty");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->slots[i]->numberLabel->GetText(), std::to_string(i + 1));
    EXPECT_EQ(list->slots[i]->highlight->activeSelf(), i == 1);
    EXPECT_EQ(list->slots[i]->label->GetBaseFontSize(), i == 1 ? 34 : 28);
  }
  // A current index without a saved user marks nothing.
  GameData::SetUserIndex(4);
  // Slot 1 was marked by the refresh before, so this one has to take the mark away again,
  // including the colour of the number.
  list->Refresh();
  EXPECT_FALSE(list->slots[1]->highlight->activeSelf());
  EXPECT_EQ(list->slots[1]->numberLabel->color(), list->slots[1]->normalColour);
}

// The choice by keys starts on the current user's slot, or the first shown one; moves skip a
// hidden slot and wrap; ending it marks the current user again.
TEST_F(UserSlotsTest, AChoiceMovesTheMarkOverTheShownSlots) {
  auto list = engine::GameObject::Create("List")->AddComponent<UserSlotList>();
  list->SetTexts(Texts());
  for (int i = 0; i < 4; ++i) list->slots.push_back(Slot("Slot" + std::to_string(i)));
  // Writes the highlights as one character per slot, so ".*.." means that slot 1 alone is marked.
  // A string also shows at once if two slots are marked or none.
  auto marked = [&] {
    std::string out;
    for (const auto& slot : list->slots) out += slot->highlight->activeSelf() ? '*' : '.';
    return out;
  };
  // Slot 2 is hidden for all the cases below, which leaves 0, 1 and 3 to choose from.
  list->slots[2]->gameObject()->SetActive(false);
  struct Case {
    int user;
    std::vector<int> moves;
    std::string after;
  };
  // From slot 1 a move of 1 passes the hidden slot 2 and lands on 3, and a second one wraps to 0.
  // Users 2, -1 and 9 have no shown slot, so their choice starts on slot 0, and a move of -1 from
  // there wraps to 3. In the last case a move of 5 from slot 0 ends on 1, whereas five single
  // steps over the shown slots would end on 3.
  const Case cases[] = {
      {1, {}, ".*.."}, {1, {1}, "...*"}, {1, {1, 1}, "*..."}, {1, {-1, -1}, "...*"},
      {3, {-1}, ".*.."}, {2, {}, "*..."}, {-1, {-1}, "...*"}, {9, {5}, ".*.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    GameData::SetUserIndex(c.user);
    list->BeginChoice();
    ASSERT_TRUE(list->IsChoosing());
    for (int move : c.moves) list->MoveChoice(move);
    EXPECT_EQ(marked(), c.after);
    list->Refresh();
    EXPECT_EQ(marked(), c.after) << "a refresh keeps the chosen mark";
    list->EndChoice();
    EXPECT_FALSE(list->IsChoosing());
  }
  // The move takes the mark from slot 1 to 3, and ending the choice brings it back to 1, because a
  // choice does not change the current user.
  GameData::SetUserIndex(1);
  list->BeginChoice();
  list->MoveChoice(1);
  list->EndChoice();
  EXPECT_EQ(marked(), ".*..");
  list->MoveChoice(1);
  EXPECT_EQ(marked(), ".*..") << "no move without a choice";

  // A choice needs at least one shown slot. An empty list and a list whose only slot is hidden
  // both refuse to begin, so a caller has to ask IsChoosing afterwards.
  auto none = engine::GameObject::Create("None")->AddComponent<UserSlotList>();
  none->BeginChoice();
  EXPECT_FALSE(none->IsChoosing());
  none->slots.push_back(Slot("Hidden"));
  none->slots[0]->gameObject()->SetActive(false);
  none->BeginChoice();
  EXPECT_FALSE(none->IsChoosing()) << "no shown slot, no choice";
}

TEST_F(UserSlotsTest, ArrowsTooFarOutAreHiddenOnceTheSlotIsLaidOut) {
  auto slot = Slot("Wide");
  slot->leftArrow = engine::GameObject::Create("Left", slot->transform())->transform();
  slot->rightArrow = engine::GameObject::Create("Right", slot->transform())->transform();
  // A text 640 wide puts the arrows at -320 and 320.
  engine::RefCast<engine::RectTransform>(slot->label->transform())->set_sizeDelta({640.0f, 40.0f});
  slot->SetHighlighted(true);
  // The arrows are judged during a frame and not in SetHighlighted, because their places depend on
  // the laid out label.
  Frame();
  EXPECT_TRUE(slot->ArrowsChecked());
  EXPECT_FALSE(slot->leftArrow->gameObject()->activeSelf());
  EXPECT_FALSE(slot->rightArrow->gameObject()->activeSelf());

  auto plain = Slot("Plain");
  plain->leftArrow = engine::GameObject::Create("Left", plain->transform())->transform();
  plain->rightArrow = engine::GameObject::Create("Right", plain->transform())->transform();
  // A text 560 wide puts the arrows at -280 and 280, near enough to stay shown.
  engine::RefCast<engine::RectTransform>(plain->label->transform())->set_sizeDelta({560.0f, 40.0f});
  plain->SetHighlighted(false);
  Frame();
  EXPECT_TRUE(plain->leftArrow->gameObject()->activeSelf());
  EXPECT_TRUE(plain->rightArrow->gameObject()->activeSelf());
}

TEST_F(UserSlotsTest, TheDocumentIsReadWithinItsBoundsOrRefused) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
  };
  // Eleven names are one more than the ten positions that Texts fills.
  std::string eleven = "<UserSlots><slots>";
  for (int i = 0; i < 11; ++i) eleven += "<progress name=\"p" + std::to_string(i) + "\"/>";
  eleven += "</slots></UserSlots>";
  // The refused documents fail for different reasons. The last one is well formed and has its
  // slots element, so only its 71,680 spaces of padding make it too large.
  const Case cases[] = {
      {"plain", R"(<UserSlots><slots empty="none" prefix="L"><progress name="a"/></slots></UserSlots>)", true},
      {"no slots", "<UserSlots/>", false},
      {"not XML", "<UserSlots><slots", false},
      {"eleven names", eleven, false},
      {"a text past its bound", "<UserSlots><slots lead=\"" + std::string(300, 'x') + "\"/></UserSlots>", false},
      {"larger than its bound", "<UserSlots><slots/>" + std::string(70 * 1024, ' ') + "</UserSlots>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto texts = UserSlotTexts::ParseText(c.text, &error);
    EXPECT_EQ(texts.has_value(), c.read) << error;
    // The error text is filled exactly when the document is refused, so a successful read must
    // leave it empty.
    EXPECT_EQ(error.empty(), c.read);
  }
  // The error pointer may be null. The document gives no lead, so that text keeps its default
  // value.
  const auto plain = UserSlotTexts::ParseText(cases[0].text, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->empty, "none");
  EXPECT_EQ(plain->prefix, "L");
  EXPECT_EQ(plain->lead, UserSlotTexts().lead);
  EXPECT_EQ(plain->progressNames, std::vector<std::string>{"a"});
}

TEST_F(UserSlotsTest, TheListLoadsTheShippedDocumentAndKeepsItsSlotsElement) {
  InitPaths();
  const std::filesystem::path file = resources() / FilePaths::GetDataPath() / user_slot_names::kFileName;
  WriteFile(file, ReadFile(testing::SourceRoot() / "assets" / "data" / user_slot_names::kFileName));
  auto list = engine::GameObject::Create("List")->AddComponent<UserSlotList>();
  ASSERT_TRUE(list->LoadDocument());
  EXPECT_EQ(list->Texts().progressNames.size(), UserSlotTexts::kCodes.size());
  // The progress element is a direct child here, so what the list keeps is the slots element
  // itself and not the document's root.
  EXPECT_EQ(std::string(list->SlotDocument().child(user_slot_names::kProgress).attribute("name").value()),
            "campaign|first|f1");

  // A document that will not do keeps what the list had, with the reason in the log.
  engine::LogCapture log;
  WriteFile(file, "<UserSlots/>");
  // The file has changed since it was loaded, so the resources are reset and given their root
  // again before the next load.
  engine::Resources::ResetForTests();
  engine::Resources::SetRoot(resources().string());
  EXPECT_FALSE(list->LoadDocument());
  WriteFile(file, "<UserSlots><slots/>" + std::string(70 * 1024, ' ') + "</UserSlots>");
  engine::Resources::ResetForTests();
  engine::Resources::SetRoot(resources().string());
  EXPECT_FALSE(list->LoadDocument());
  // Neither refused document, the one without slots and the one that is too large, has replaced
  // the names read from the shipped file.
  EXPECT_EQ(list->Texts().progressNames.size(), UserSlotTexts::kCodes.size());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "User slots"));
}

// The entry returns 0 for refused input too, such as the empty text, so the result tells only that
// it ran to its end.
TEST(UserSlotDocumentFuzz, TheShippedSeedAndOddInputsPass) {
  const std::string shipped = testing::ReadSourceFile("assets/data/user_slots.xml");
  for (const std::string& text : {shipped, std::string(), std::string("<UserSlots><slots><progress/></slots></UserSlots>")}) {
    EXPECT_EQ(testing::FuzzUserSlotDocument(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  }
}

}  // namespace
}  // namespace riposte
