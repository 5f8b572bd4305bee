#include "platform/native/game_center.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/native_messages.h"

namespace native {

namespace {

struct Answer {
  bool success = false;
  std::string text;
};

struct State {
  std::mutex mutex;
  std::deque<Answer> script;
  int requests = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void GameCenterHelper::RequestVerificationJSON() {
  Answer answer{false, kNotAuthenticated};
  {
    std::lock_guard lock(S().mutex);
    ++S().requests;
    if (!S().script.empty()) {
      answer = std::move(S().script.front());
      S().script.pop_front();
    }
  }
  engine::NativeMessageQueue::Post(kObjectName, answer.success ? kSuccessMessage : kFailureMessage,
                                   std::move(answer.text));
}

int GameCenterHelper::RequestCount() {
  std::lock_guard lock(S().mutex);
  return S().requests;
}

void GameCenterHelper::ScriptSuccess(std::string json) {
  std::lock_guard lock(S().mutex);
  S().script.push_back({true, std::move(json)});
}

void GameCenterHelper::ScriptFailure(std::string error) {
  std::lock_guard lock(S().mutex);
  S().script.push_back({false, std::move(error)});
}

void GameCenterHelper::ResetForTests() {
  std::lock_guard lock(S().mutex);
  S().script.clear();
  S().requests = 0;
}

}  // namespace native

extern "C" void GameCenterRequestVerificationJSON() {
  native::GameCenterHelper::RequestVerificationJSON();
}
