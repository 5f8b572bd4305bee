// The clan profile draft and the icon text's reading: the name codes (a disallowed character
// before emptiness before shortness), the trimmed name against the name sent, a draft that edits
// its own copy of a profile, and the entries an icon text selects in layers of 10, 6 and 24.
#include "online/clans/clan_profile_draft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/clans/clan_form_rules.h"

namespace riposte {
namespace {

TEST(ClanProfileDraftTest, NamesAnswerTheirCodeInTheRulesOrder) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {
      {"", ClanProfileDraft::kEmpty},
      {"AB", ClanProfileDraft::kTooShort},
      {"ABC", ClanProfileDraft::kValid},
      {"a", ClanProfileDraft::kTooShort},  // upper-cased for the rule: allowed
      {"!", ClanProfileDraft::kDisallowedCharacter},          // one character, yet 1: the set comes first
      {"IRON WOLVES", ClanProfileDraft::kValid},
      {"A_B-9", ClanProfileDraft::kValid},
      {"\xC3\x84" "BC", ClanProfileDraft::kDisallowedCharacter},
      {"\xFF\xFE", ClanProfileDraft::kDisallowedCharacter},
      {"   ", ClanProfileDraft::kEmpty},          // spaces only: the trimmed name is empty
      {" AB ", ClanProfileDraft::kTooShort},
  };
  for (const Case& c : cases) {
    ClanProfileDraft draft;
    EXPECT_EQ(draft.SetName(c.name), c.code) << c.name;
    EXPECT_EQ(draft.StoredName(), c.name);
  }
}

TEST(ClanProfileDraftTest, ANewDraftIsFreeWithRatingZeroAndEmptyTexts) {
  ClanProfileDraft draft;
  const auto& profile = *draft.get_Profile();
  EXPECT_EQ(profile.get_join_type(), protocol::ClanJoinType::FREE);
  EXPECT_EQ(profile.get_rating_to_join(), 0);
  EXPECT_EQ(profile.get_description(), std::optional<std::string>(""));
  EXPECT_EQ(profile.get_icon(), std::optional<std::string>(""));
  draft.SetDescription("x");
  draft.ResetProfile();
  EXPECT_EQ(draft.get_Profile()->get_description(), std::optional<std::string>(""));
}

TEST(ClanProfileDraftTest, CreateSendsTheNameAsStoredAndAnInvalidNameNothing) {
  std::vector<std::string> sent;
  ClanProfileDraft draft;
  draft.SetSources({[&](const protocol::ClanCreateRequest& request, ClanProfileDraft::Callback) {
                      sent.push_back(request.get_name().value_or("?") + "|" +
                                     request.get_profile()->get_icon().value_or("?"));
                      return 41;
                    },
                    nullptr});
  EXPECT_EQ(draft.SetName("AB"), ClanProfileDraft::kTooShort);
  EXPECT_EQ(draft.Create(nullptr), ClanProfileDraft::kTooShort);
  EXPECT_TRUE(sent.empty());
  draft.SetName("  RAVENS ");
  draft.SetIcon("4,0,12");
  EXPECT_EQ(draft.get_Name(), "RAVENS");
  EXPECT_EQ(draft.Create(nullptr), 41);
  EXPECT_EQ(sent, std::vector<std::string>{"  RAVENS |4,0,12"});
}

TEST(ClanProfileDraftTest, TheDraftEditsItsOwnCopyOfTheProfile) {
  protocol::ClanProfile shown;
  shown.set_description("Old words");
  shown.set_join_type(protocol::ClanJoinType::BY_REQUEST);
  ClanProfileDraft draft(&shown);
  draft.SetDescription("Unsaved words");
  draft.SetJoinType(1);
  EXPECT_EQ(shown.get_description(), std::optional<std::string>("Old words"));
  EXPECT_EQ(shown.get_join_type(), protocol::ClanJoinType::BY_REQUEST);
  std::string saved;
  draft.SetSources({nullptr, [&](const protocol::ClanProfile& profile, ClanProfileDraft::Callback) {
                      saved = profile.get_description().value_or("");
                      return 7;
                    }});
  EXPECT_EQ(draft.Save(nullptr), 7);
  EXPECT_EQ(saved, "Unsaved words");
}

TEST(ClanIconTextTest, TextsSelectEntriesAndAnythingOutOfRangeTheMiddle) {
  const std::array<int32_t, 3> counts{10, 6, 24};
  struct Case {
    const char* text;
    std::array<int32_t, 3> selected;
  } cases[] = {
      {"4,0,12", {4, 0, 12}},
      {"40,0,12", {5, 0, 12}},
      {"", {5, 3, 12}},
      {"7", {5, 3, 12}},                  // no comma: the default text
      {"1,2,3,9", {1, 2, 3}},             // a fourth part is ignored
      {"a,b,c", {5, 3, 12}},              // unreadable: the middle
      {"-1,6,24", {5, 3, 12}},            // below and at the end
      {"4294967296,1,2", {5, 1, 2}},      // beyond 32 bits never wraps to 0
      {"2147483648,1,2", {5, 1, 2}},
      {"9,5", {9, 5, -1}},                // two parts leave the third layer as it is
      {",,", {5, 3, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClanFormRules::SelectedIndices(c.text, counts), c.selected) << c.text;
  EXPECT_EQ(ClanFormRules::DefaultIcon(counts), "5,3,12");
  EXPECT_EQ(ClanFormRules::SelectedIndices("3,3,3", {0, 0, 0}), (std::array<int32_t, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace riposte
