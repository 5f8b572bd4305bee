#include "platform/native/native_alert.h"

#include <gtest/gtest.h>

namespace native {
namespace {

TEST(NativeAlertTest, ButtonsFromTheListText) {
  NativeAlerts::ResetForTests();
  struct Case {
    const char* list;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {"OK", {"OK"}},
      {"OK|Cancel", {"OK", "Cancel"}},
      {"", {""}},  // no names: one button with an empty title
      {"a|b|c", {"a", "b", "c"}},
      {"a|b|c|d", {}},  // more than three: none
  };
  for (const auto& c : cases) {
    NativeShowAlert("T", "M", c.list);
    EXPECT_EQ(NativeAlerts::current().buttons, c.buttons) << c.list;
    EXPECT_EQ(NativeAlerts::current().button_list, c.list);
  }
  EXPECT_EQ(NativeAlerts::shown().size(), std::size(cases));
  EXPECT_EQ(NativeAlerts::current().title, "T");
  EXPECT_EQ(NativeAlerts::current().message, "M");

  NativeOpenRatingPage("12345");
  EXPECT_EQ(NativeAlerts::ratingPages(), std::vector<std::string>{"12345"});
  NativeAlerts::ResetForTests();
  EXPECT_TRUE(NativeAlerts::shown().empty());
}

}  // namespace
}  // namespace native
