#pragma once
// The daily quest service's world as a test sets it: a settable server clock and season end,
// the requests it sent (answered by hand), the toasts, windows and error dialogs it asked for.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/quests/daily_quest_service.h"
#include "online/session/request_result.h"
#include "protocol/message.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"

namespace riposte::testing {

class RecordingDailyQuestHost : public DailyQuestHost {
 public:
  struct Sent {
    std::string command;
    // The quest id of a renewal (free or forced) and the gems of a forced one.
    std::int32_t questId = -1;
    std::int32_t gems = 0;
    std::function<void(const RequestResult&)> callback;
    std::any state;
  };
  std::int64_t ServerNowMs() override { return nowMs; }
  std::int64_t SeasonFinishMs() override { return seasonFinishMs; }
  std::int32_t Send(std::string_view command, const protocol::Message& message,
                    std::function<void(const RequestResult&)> callback, std::any state) override {
    if (refuseSend) return -1;
    Sent request{std::string(command), -1, 0, std::move(callback), std::move(state)};
    if (const auto* id = dynamic_cast<const protocol::Int32*>(&message)) request.questId = id->get_value();
    if (const auto* force = dynamic_cast<const protocol::DailyQuestRenewForceRequest*>(&message)) {
      request.questId = force->get_quest_id();
      request.gems = force->get_force_gems();
    }
    sent.push_back(std::move(request));
    return static_cast<std::int32_t>(sent.size());
  }
  bool ToastSuppressed() override { return suppressed; }
  bool ToastAllowed() override { return allowed; }
  void ShowToast(std::function<void(int)> result) override {
    if (answerAtOnce) {
      result(0);
      return;
    }
    toasts.push_back(std::move(result));
  }
  void OpenWindow() override { ++windowsOpened; }
  void ShowError(std::int32_t code) override { errors.push_back(code); }
  void AfterSpending() override { ++spendings; }
  void ShowNoAnswer() override { ++noAnswers; }

  // Completes the request of that index with the payload (code 0) or the failure code.
  void Answer(std::size_t index, std::shared_ptr<protocol::Message> payload, std::int32_t code = 0) {
    Sent& request = sent.at(index);
    const RequestResult result(request.command, std::move(payload), code, std::nullopt,
                               static_cast<std::int32_t>(index + 1), request.state);
    request.callback(result);
  }

  std::int64_t nowMs = 0;
  std::int64_t seasonFinishMs = 0;
  bool refuseSend = false;
  bool suppressed = false;
  bool allowed = true;
  bool answerAtOnce = false;
  std::vector<Sent> sent;
  std::vector<std::function<void(int)>> toasts;
  int windowsOpened = 0;
  std::vector<std::int32_t> errors;
  int spendings = 0;
  int noAnswers = 0;
};

}  // namespace riposte::testing
