// Every test program of the online libraries and above owns one set of online services for its
// whole run, the standing five: the game's reset before each test empties it, and a test that
// needs other services sets their makers on it (OnlineServices::Current().makers) or builds a
// set of its own (OnlineServicesOwner), as the runner's boot does. Linked in by its anchor
// (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "online/online_services.h"

extern "C" int riposte_test_online_services_anchor = 0;

namespace {

// gtest keeps its listeners to the program's end, and the set with this one: the last reset
// has emptied it by then.
class OnlineServicesForTests : public ::testing::EmptyTestEventListener {
  riposte::OnlineServicesOwner owner_;
};

const bool kAppended = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OnlineServicesForTests);
  return true;
}();

}  // namespace
