#include "storage/signing_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "storage/data_digest.h"

namespace riposte {
namespace {

// Asked from several threads at once and many times over: every answer is the digest of its own
// text, and one asked but never taken does not hold up the next.
TEST(SigningThreadTest, EveryAnswerIsTheDigestOfItsOwnText) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    texts.push_back(std::string(1000 + i * 37, static_cast<char>('a' + i % 26)));
  }
  // Never taken; its text outlives it, and the answers below come after it.
  SigningThread::Sign(texts[0], "dropped");
  std::vector<std::thread> askers;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    askers.emplace_back([&, t] {
      std::vector<std::future<std::string>> answers;
      for (const auto& text : texts) {
        answers.push_back(SigningThread::Sign(text, "key" + std::to_string(t)));
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (answers[i].get() != DataDigest::OfText(texts[i], "key" + std::to_string(t))) ++wrong[t];
      }
    });
  }
  for (auto& asker : askers) asker.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace riposte
