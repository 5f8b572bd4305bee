/*
 * Serves identity verification requests from a queue of scripted answers, guarded by a mutex
 * together with the request counter. Scripting appends at the back and a request takes from the
 * front, so answers play in the order they were added. The result is posted to the native message
 * queue instead of being returned to the caller.
 */
#include "platform/native/game_center.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/native_messages.h"

namespace native {

namespace {

struct GameCenterAnswer {
  bool success = false;
  std::string text;
};

struct GameCenterState {
  std::mutex mutex;
  std::deque<GameCenterAnswer> script;
  int requests = 0;
};

GameCenterState& SharedGameCenterState() {
  static GameCenterState state;
  return state;
}

}  // namespace

void GameCenterHelper::RequestVerificationJSON() {
  // This failure stands unless a scripted answer replaces it below.
  GameCenterAnswer answer{false, kNotAuthenticated};
  {
    // The lock covers just the counter and the pop; it is released before Post, so this mutex is
    // not held while the message queue runs.
    std::lock_guard lock(SharedGameCenterState().mutex);
    ++SharedGameCenterState().requests;
    if (!SharedGameCenterState().script.empty()) {
      answer = std::move(SharedGameCenterState().script.front());
      SharedGameCenterState().script.pop_front();
    }
  }
  engine::NativeMessageQueue::Post(kObjectName, answer.success ? kSuccessMessage : kFailureMessage,
                                   std::move(answer.text));
}

int GameCenterHelper::RequestCount() {
  std::lock_guard lock(SharedGameCenterState().mutex);
  return SharedGameCenterState().requests;
}

void GameCenterHelper::ScriptSuccess(std::string json) {
  std::lock_guard lock(SharedGameCenterState().mutex);
  SharedGameCenterState().script.push_back({true, std::move(json)});
}

void GameCenterHelper::ScriptFailure(std::string error) {
  std::lock_guard lock(SharedGameCenterState().mutex);
  SharedGameCenterState().script.push_back({false, std::move(error)});
}

void GameCenterHelper::ResetForTests() {
  std::lock_guard lock(SharedGameCenterState().mutex);
  // Unused answers are dropped too, or they would reach the next test's requests.
  SharedGameCenterState().script.clear();
  SharedGameCenterState().requests = 0;
}

}  // namespace native

extern "C" void GameCenterRequestVerificationJSON() {
  native::GameCenterHelper::RequestVerificationJSON();
}
