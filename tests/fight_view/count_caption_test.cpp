/*
 * Runs one caption through a table of modes, counts and limits and compares the alias text its
 * label holds after Refresh. Mode, limit and counter are set before each Refresh, which builds the
 * text from them.
 */
#include "fight_view/internal/count_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class CountCaptionTest : public engine::testing::EngineTest {};

TEST_F(CountCaptionTest, EachModeWordsTheCountAgainstTheLimit) {
  const std::string a = CountCaption::WrapAlias(CountCaption::kAliasA);
  const std::string b = CountCaption::WrapAlias(CountCaption::kAliasB);
  struct Case {
    int mode, count, limit;
    std::string text;
  };
  // In mode 2 reaching the limit changes the wording: 3 of 5 reads 3/5, while 5 and 7 drop the
  // limit. The modes tried outside 0 to 2 give an empty text.
  const Case cases[] = {
      {0, 9, 0, std::string(CountCaption::kPrefixes[0]) + a},
      {1, 2, 0, std::string(CountCaption::kPrefixes[2]) + a},
      {1, 3, 0, std::string(CountCaption::kPrefixes[1]) + "3 " + b},
      {2, 3, 5, "3/5 " + b},
      {2, 5, 5, "5 " + a},
      {2, 7, 5, "7 " + a},
      {3, 1, 1, ""},
      {-1, 1, 1, ""},
  };
  auto caption = engine::GameObject::Create("caption")->AddComponent<CountCaption>();
  caption->label = engine::GameObject::CreateWith<engine::RectTransform>("label")->AddComponent<LabelAlias>();
  for (const Case& c : cases) {
    caption->mode = c.mode;
    caption->limit = c.limit;
    caption->counter = [n = c.count] { return n; };
    caption->Refresh();
    EXPECT_EQ(caption->label->get_Alias(), c.text) << c.mode << " " << c.count;
  }
  EXPECT_EQ(a, "^count_caption_ready^");
}

}  // namespace
}  // namespace riposte
