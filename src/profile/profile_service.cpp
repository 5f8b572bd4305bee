#include "profile/profile_service.h"

#include <algorithm>

#include "foundation/log.h"
#include "profile/game_data.h"

namespace riposte {
namespace {

std::unique_ptr<ProfileService>& Slot() {
  static std::unique_ptr<ProfileService> slot;
  return slot;
}

// One shared no-op for the whole process, so the event is never empty.
const ProfileService::Callback& NoOp() {
  static const ProfileService::Callback callback = [] {};
  return callback;
}

}  // namespace

ProfileService::ProfileService() { loaded_.emplace_back(std::string(), NoOp()); }

ProfileService& ProfileService::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ProfileService());
  return *slot;
}

void ProfileService::ResetForTests() { Slot().reset(); }

void ProfileService::Start() {
  if (Started) return;
  Started = true;
  Request([this] { OnRequestDone(); });
}

void ProfileService::Request(Callback done) {
  ++RequestsSent;
  // The remote settings address is not configured in this build: the request ends at once.
  if (done) done();
}

void ProfileService::OnRequestDone() {
  if (FirstLoad) {
    FirstLoad = false;
    GameData::GrantMilestones();
  }
  RaiseLoaded();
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
