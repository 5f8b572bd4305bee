#include "profile/profile_service.h"

#include <algorithm>

#include "foundation/log.h"
#include "platform/engine/main_thread_queue.h"
#include "profile/game_data.h"
#include "profile/profile_hosts.h"

namespace riposte {
namespace {

std::unique_ptr<ProfileService>& ProfileServiceSlot() {
  static std::unique_ptr<ProfileService> slot;
  return slot;
}

const ProfileService::Requester& CurrentRequester() {
  return ProfileHosts::Current().settingsRequester;
}

// One shared no-op for the whole process, so the event is never empty.
const ProfileService::Callback& NoOp() {
  static const ProfileService::Callback callback = [] {};
  return callback;
}

}  // namespace

ProfileService::ProfileService() { loaded_.emplace_back(std::string(), NoOp()); }

ProfileService& ProfileService::Instance() {
  auto& slot = ProfileServiceSlot();
  if (!slot) slot.reset(new ProfileService());
  return *slot;
}

void ProfileService::ResetForTests() {
  ProfileServiceSlot().reset();
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.settingsRequester = nullptr; });
}

void ProfileService::Start() {
  if (!Started) {
    Started = true;
    Request([this] { OnRequestDone(); });
    return;
  }
  if (IsLoading()) {
    Log::Info("Profile service: the start joins the running request");
    return;
  }
  if (!loaded_once_) {
    // Only a requester that broke its promise leaves a sent request without an end.
    Log::Error("Profile service: started again, but its request never ended");
    return;
  }
  Log::Info("Profile service: already loaded; the loaded event is raised again");
  RaiseLoadedNextFrame();
}

void ProfileService::Request(Callback done) {
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;
  ++RequestsSent;
  const Requester requester = CurrentRequester();
  if (!requester) {
    FinishRequest();
    return;
  }
  // A requester that answers twice is heard once.
  auto once = std::make_shared<bool>(false);
  std::weak_ptr<int> alive = alive_;
  requester([this, alive, once] {
    if (*once || alive.expired()) return;
    *once = true;
    FinishRequest();
  });
}

void ProfileService::FinishRequest() {
  // A completion may start the next request: the list is taken first.
  std::vector<Callback> done = std::move(waiting_);
  waiting_.clear();
  for (const Callback& callback : done) {
    if (callback) callback();
  }
}

void ProfileService::OnRequestDone() {
  loaded_once_ = true;
  if (FirstLoad) {
    FirstLoad = false;
    GameData::GrantMilestones();
  }
  // This raise answers every start so far.
  ++raise_serial_;
  RaiseLoaded();
}

void ProfileService::RaiseLoadedNextFrame() {
  const std::uint64_t serial = ++raise_serial_;
  std::weak_ptr<int> alive = alive_;
  engine::MainThreadQueue::Post([this, alive, serial] {
    if (alive.expired() || serial != raise_serial_) return;
    RaiseLoaded();
  });
}

void ProfileService::AddLoaded(const std::string& name, Callback callback) {
  auto same = [&name](const auto& entry) { return !name.empty() && entry.first == name; };
  loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), same), loaded_.end());
  loaded_.emplace_back(name, std::move(callback));
}

void ProfileService::RemoveLoaded(const std::string& name) {
  auto same = [&name](const auto& entry) { return !name.empty() && entry.first == name; };
  loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), same), loaded_.end());
}

void ProfileService::RaiseLoaded() {
  // A callback may add callbacks: walk a copy.
  const auto callbacks = loaded_;
  for (const auto& [name, callback] : callbacks) {
    if (callback) callback();
  }
}

}  // namespace riposte
