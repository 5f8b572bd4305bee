/*
 * Collects log entries between a start and a send, and checks the mail that comes out as a mailto
 * address opened through Application. The mail is sent by a timer coroutine on the LogMail host or
 * by a direct Send, and sending ends the collecting. The collecting state is static, so it is
 * reset around each test.
 */
#include "net/internal/log_mail.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/web/www.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class LogMailTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LogMail::ResetForTests();
  }
  void TearDown() override {
    LogMail::ResetForTests();
    EngineTest::TearDown();
  }
  static std::vector<std::string> Mails() {
    std::vector<std::string> mails;
    for (const auto& url : engine::Application::openedURLs())
      if (url.starts_with("mailto:")) mails.push_back(url);
    return mails;
  }
  static std::string Body(const std::string& mail) {
    // Skips the 6 characters of "&body=" and undoes the escaping, so the tests can search the
    // plain text.
    return engine::WWW::UnEscapeURL(mail.substr(mail.find("&body=") + 6));
  }
};

TEST_F(LogMailTest, CollectsFromStartToTheSendOnly) {
  engine::Debug::Log("before");
  LogMail::Start("dev@example.com", 2.0f);
  engine::Debug::LogWarning("during");
  engine::Debug::LogException(std::runtime_error("boom"));
  // 110 frames make about 1.83 s; the 15 after them bring it to about 2.08 s, past the delay of 2
  // s.
  Frames(110, 1.0 / 60.0);  // short of 2 s of game time
  EXPECT_TRUE(Mails().empty());
  Frames(15, 1.0 / 60.0);
  ASSERT_EQ(Mails().size(), 1u);
  engine::Debug::Log("after");
  Frames(200);
  ASSERT_EQ(Mails().size(), 1u);  // ended once
  const std::string mail = Mails()[0];
  EXPECT_TRUE(mail.starts_with("mailto:dev@example.com?subject=Log%20of%20")) << mail;
  // A space has to be written as %20, because in a mailto address a plus sign stands for itself.
  EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
  const std::string body = Body(mail);
  EXPECT_EQ(body.find("before"), std::string::npos) << body;
  EXPECT_EQ(body.find("after"), std::string::npos) << body;
  // An empty stack ends the entry after its message; a stack follows on its own line.
  EXPECT_NE(body.find("[Warning] during\n"), std::string::npos) << body;
  EXPECT_NE(body.find("[Exception] std::runtime_error: boom\nstd::runtime_error: boom\n"),
            std::string::npos)
      << body;
  EXPECT_FALSE(LogMail::Capturing());
}

TEST_F(LogMailTest, ASecondStartSendsNothingMore) {
  LogMail::Start("a@example.com", 1.0f);
  LogMail::Start("b@example.com", 1.5f);
  Frames(120);
  ASSERT_EQ(Mails().size(), 1u);
  EXPECT_TRUE(Mails()[0].starts_with("mailto:b@example.com?"));
  // A short delay sends nothing by itself; Send does.
  LogMail::ResetForTests();
  // Empties the list of opened addresses, so that Mails() counts from zero again.
  engine::Application::ResetForTests();
  LogMail::Start("c@example.com", 0.1f);
  Frames(60);
  EXPECT_TRUE(Mails().empty());
  LogMail::Send();
  EXPECT_EQ(Mails().size(), 1u);
}

TEST_F(LogMailTest, TheTimerWaitsScaledTimeAndAStoppedOneNeverSends) {
  // A delay of 0 starts collecting without a timer of its own, so the timers started by hand below
  // are the only ones.
  LogMail::Start("dev@example.com", 0.0f);
  Frame();
  engine::Time::set_timeScale(0.0f);
  LogMail::Host()->StartCoroutine(LogCaptureTimer(0.5f).Run());
  Frames(120);
  EXPECT_TRUE(Mails().empty());
  engine::Time::set_timeScale(1.0f);
  // Stopped before any frame runs at normal speed; otherwise the waiting timer would use up its
  // 0.5 s and send.
  LogMail::Host()->StopAllCoroutines();
  Frames(120);
  EXPECT_TRUE(Mails().empty());
  EXPECT_TRUE(LogMail::Capturing());
  // Collecting is still on after the stopped timer, so a new one can finish the job without
  // another Start.
  LogMail::Host()->StartCoroutine(LogCaptureTimer(0.5f).Run());
  Frames(40);
  EXPECT_EQ(Mails().size(), 1u);
}

}  // namespace
}  // namespace riposte
