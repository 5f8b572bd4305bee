/*
 * Checks that the end callback of a caption step runs at once when no services are installed, and
 * is otherwise handed to the services, which run it when the overlay is done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "rules/rules_services.h"

namespace riposte {
namespace {

// Fake overlay that never calls back by itself; the test does so through pending.
class CaptionServices : public RulesServices {
 public:
  void ShowCaption(const std::string& text, std::function<void()> callback) override {
    shown = text;
    pending = std::move(callback);
  }
  void ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) override {
    list = captions;
    pending = std::move(callback);
  }
  std::string shown;
  CaptionList list;
  std::function<void()> pending;
};

TEST(CaptionRulesTest, WithoutAnOverlayTheStepEndsAtOnceElseWhenTheOverlayCallsBack) {
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
  int ended = 0;
  GameRules::ShowCaption("intro", [&] { ++ended; });
  GameRules::ShowCaptionSequence({{"a", 30}}, [&] { ++ended; });
  EXPECT_EQ(ended, 2);

  auto services = std::make_shared<CaptionServices>();
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services; });
  GameRules::ShowCaption("intro", [&] { ++ended; });
  EXPECT_EQ(services->shown, "intro");
  GameRules::ShowCaptionSequence({{"a", 30}, {"b", 90}}, [&] { ++ended; });
  ASSERT_EQ(services->list.size(), 2u);
  EXPECT_EQ(services->list[1].text, "b");
  EXPECT_EQ(services->list[1].frames, 90);
  EXPECT_EQ(ended, 2);
  // The fake holds one callback, and the sequence's replaced the single caption's, so the count
  // goes from 2 to 3 and not to 4.
  services->pending();
  EXPECT_EQ(ended, 3);
  // The hosts outlive this test, so its services are taken out again.
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
}

}  // namespace
}  // namespace riposte
