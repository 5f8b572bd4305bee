// Daily quest lists as the server may send them, decoded from any bytes, go to the daily quest
// service and an open window 30 in any order with the clock's ticks, renewals, their answers
// (lists or failures) and going offline. Nothing may crash; the window holds at most three
// views, the badge count never falls below 0, every completed quest has its finish time and no
// price is negative.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_decode.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/quests/daily_quest_service.h"
#include "online/quests/daily_quest_window.h"
#include "online/session/request_result.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"

namespace riposte::testing {
namespace {

using fuzzing::Check;
using fuzzing::Decode;

// Keeps what the service sends for the input to answer; shows nothing.
class FuzzHost : public DailyQuestHost {
 public:
  std::int64_t ServerNowMs() override { return now; }
  std::int64_t SeasonFinishMs() override { return season; }
  std::int32_t Send(std::string_view command, const protocol::Message&, std::function<void(const RequestResult&)> callback,
                    std::any state) override {
    // At most 16 requests wait at a time; a further one is turned away with -1, so the input also
    // reaches the path of a failed send.
    if (pending.size() >= 16) return -1;
    pending.push_back({std::string(command), std::move(callback), std::move(state)});
    // The number returned is the queue's length after the push, so the first request gets 1 and
    // never the -1 of a failure.
    return static_cast<std::int32_t>(pending.size());
  }
  bool ToastSuppressed() override { return false; }
  bool ToastAllowed() override { return true; }
  // The toast is answered with 0 inside the call, so the service's handler runs before ShowToast
  // returns.
  void ShowToast(std::function<void(int)> result) override { result(0); }
  void OpenWindow() override {}
  void ShowError(std::int32_t) override {}
  void AfterSpending() override {}

  struct Request {
    std::string command;
    std::function<void(const RequestResult&)> callback;
    // Kept as the service gave it and handed back with the answer.
    std::any state;
  };
  std::int64_t now = 1'800'000'000'000;
  std::int64_t season = 0;
  std::vector<Request> pending;
};

// The same service is passed twice: the const reference serves the reads, while CompletedQuests is
// asked through the other one.
void CheckService(const DailyQuestService& service, DailyQuestService& mutableService) {
  Check(service.NewQuestCount() >= 0);
  for (const auto& quest : mutableService.CompletedQuests()) Check(quest && quest->get_finish_time());
  if (!service.Quests()) return;
  for (const auto& quest : service.Quests()->get_quests()) {
    // A decoded list may hold empty entries, which have nothing to check.
    if (!quest) continue;
    Check(service.GetForceRenewPrice(*quest) >= 0);
    // A quest without a finish time must have no refresh time, which is told by -1.
    Check(quest->get_finish_time() || service.NextRefreshTime(*quest) == -1);
  }
}

}  // namespace

int FuzzDailyQuests(const std::uint8_t* data, std::size_t size) {
  auto table = std::make_shared<DailyQuestTable>();
  table->RenewIntervalSeconds = 3600;
  table->RefreshDelaySeconds = 3600;
  table->ForceStepSeconds = 3600;
  table->ForceGemsPerStep = 10;
  GameContent::Service()->SetDailyQuests(table);
  const auto service = OnlineServices::Current().Quests();
  if (!service) return 0;
  auto host = std::make_shared<FuzzHost>();
  service->SetHost(host);
  // The service is shared between inputs, so each run puts it offline before feeding it anything.
  service->OnWentOffline();
  auto window = engine::GameObject::CreateWith<engine::RectTransform>("Quests")->AddComponent<DailyQuestWindow>();
  window->OpenFromArgs({});

  std::span<const std::uint8_t> rest(data, size);
  // A step needs its kind and length bytes, so a single byte left over ends the run; the limit of
  // 48 bounds the time a long input takes.
  for (int step = 0; step < 48 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    // The length is cut to what is left. For the bytes 0, 200, a, b, c it is 3, not 200, and the
    // step takes the whole rest.
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    const auto& quests = service->Quests();
    // A copy of the pointer, so the quest stays alive even if the call below replaces the list it
    // came from.
    const auto first = quests && !quests->get_quests().empty() ? quests->get_quests().front() : nullptr;
    switch (kind % 8) {
      case 0:
        service->Apply(Decode<protocol::DailyQuests>(bytes));
        break;
      case 1:
        // Each byte of length moves the clock one minute and the bytes themselves are ignored: 61
        // bytes make 3,660,000 ms, just past the table's 3600 seconds.
        host->now += static_cast<std::int64_t>(length) * 60'000;
        service->CheckExpired();
        break;
      case 2:
        if (first) service->Renew(*first);
        break;
      case 3:
        if (first) service->ForceRenew(*first);
        break;
      case 4:
      case 5:
        if (!host->pending.empty()) {
          // Taken out of the queue before its callback runs, because the callback may send again,
          // and a push could move the elements and leave a reference into them dangling.
          FuzzHost::Request request = std::move(host->pending.front());
          host->pending.erase(host->pending.begin());
          // Kind 4 answers with a decoded list and code 0, kind 5 with no payload and code 10004.
          const bool ok = kind % 8 == 4;
          std::shared_ptr<protocol::Message> payload;
          if (ok) payload = Decode<protocol::DailyQuests>(bytes);
          const RequestResult result(request.command, payload, ok ? 0 : 10004, std::nullopt, 1, request.state);
          request.callback(result);
        }
        break;
      case 6:
        // No bytes clear the season's end; otherwise it lies that many seconds ahead, so 30 bytes
        // give 30,000 ms from now.
        host->season = length == 0 ? 0 : host->now + static_cast<std::int64_t>(length) * 1000;
        break;
      default:
        service->OnWentOffline();
        break;
    }
    // Checked after every step, so a broken rule is caught at the step that broke it.
    CheckService(*service, *service);
    Check(window->Views.size() <= static_cast<std::size_t>(DailyQuestWindow::kMaxRows));
  }
  // The window goes first, while the service still has its host; then the service is emptied and
  // lets go of the host, so the next input brings its own.
  engine::Object::DestroyImmediate(window->gameObject());
  service->OnWentOffline();
  service->ClearCompletedQuests();
  service->SetHost(nullptr);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_DAILY_QUESTS
// Built just for the fuzz program; a test runner calls FuzzDailyQuests directly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzDailyQuests(data, size);
}
#endif
