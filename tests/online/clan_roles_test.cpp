/*
 * Checks the word for each clan role number: 1 to 4 have one, while 0, 5 and -1 give an empty
 * text.
 */
#include "online/internal/clan_roles.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(ClanRolesTest, FourRolesHaveWordsAndOtherNumbersNone) {
  const std::pair<int, const char*> cases[] = {{0, ""}, {1, "leader"}, {2, "officer"}, {3, "veteran"},
                                               {4, "member"}, {5, ""}, {-1, ""}};
  for (auto [role, word] : cases) EXPECT_EQ(ClanRoles::GetRoleWord(role), word) << role;
}

}  // namespace
}  // namespace riposte
