#include "storage/stored_data.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>

#include "foundation/host_registry.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("SaveTriggers", [] { SaveScheduler::InstallTriggers(nullptr); });
  return host;
}
[[maybe_unused]] const bool kStoredDataHostRegistered = (HostRegistration(), true);

}  // namespace

namespace {

// Never destroyed: objects held in other statics unregister during the exit.
std::vector<StoredData*>& StoredDataList() {
  static auto* list = new std::vector<StoredData*>();
  return *list;
}

struct SchedulerState {
  bool started = false;
  std::shared_ptr<SaveTriggers> triggers;
};

SchedulerState& StoredDataState() {
  static auto* state = new SchedulerState();
  return *state;
}

// Objects unregistered during a pass (a save that destroys another object) are skipped.
bool StillRegistered(const StoredData* data) {
  const auto& list = StoredDataList();
  return std::find(list.begin(), list.end(), data) != list.end();
}

// The objects whose last save failed, with the reason.
std::map<const StoredData*, std::string>& Failures() {
  static auto* failures = new std::map<const StoredData*, std::string>();
  return *failures;
}

// A failed save asks again, so the next tick retries it whatever its state was. A save that keeps
// failing for the same reason is logged once, not on every once-a-second retry; its recovery is.
void SaveOne(StoredData* data) {
  std::string reason;
  std::string line = "Save failed for " + data->SaveLabel();
  try {
    data->Save();
    if (Failures().erase(data) > 0) Log::Info("Saved " + data->SaveLabel() + " again");
    return;
  } catch (const SaveError& e) {
    reason = e.reason();
    line += std::string(": ") + e.what();
  } catch (const std::exception& e) {
    reason = e.what();
    line += std::string(": ") + e.what();
  } catch (...) {
    reason = "unknown error";
  }
  auto [it, first] = Failures().try_emplace(data, reason);
  if (first || it->second != reason) {
    it->second = reason;
    Log::Error(line);
  }
  data->SetState(StoredData::kSaveRequested);
}

// How many holds each held object has.
std::map<const StoredData*, int>& Holds() {
  static auto* holds = new std::map<const StoredData*, int>();
  return *holds;
}

void SaveDirty(bool passHeld) {
  for (StoredData* data : std::vector<StoredData*>(StoredDataList())) {
    if (passHeld && Holds().contains(data)) continue;
    if (StillRegistered(data) && data->IsDirty()) SaveOne(data);
  }
}

}  // namespace

SaveError::SaveError(const std::string& what, int error)
    // A link or a file where a folder belongs: the message names it, the errno alone would not.
    : std::runtime_error(what),
      reason_(error != 0 && error != ELOOP && error != ENOTDIR ? std::strerror(error) : what) {}

StoredData::StoredData() {
  SaveScheduler::Register(this);
}
StoredData::~StoredData() {
  SaveScheduler::Unregister(this);
}

void SaveScheduler::InstallTriggers(std::shared_ptr<SaveTriggers> triggers) {
  HostRegistration().MarkInstalled(triggers != nullptr);
  const bool started = StoredDataState().started;
  if (started) Stop();
  StoredDataState().triggers = std::move(triggers);
  if (started) Start();
}

void SaveScheduler::Start() {
  auto& state = StoredDataState();
  if (state.started) return;
  state.started = true;
  if (state.triggers) state.triggers->Subscribe([] { Tick(); }, [](bool quitting) { SaveAll(quitting); });
}

void SaveScheduler::Stop() {
  auto& state = StoredDataState();
  if (!state.started) return;
  state.started = false;
  if (state.triggers) state.triggers->Unsubscribe();
}

bool SaveScheduler::IsStarted() {
  return StoredDataState().started;
}

void SaveScheduler::ResetForTests() {
  Stop();
  Failures().clear();
  Holds().clear();
  StoredDataState().triggers.reset();
}

void SaveScheduler::Register(StoredData* data) {
  Start();
  StoredDataList().push_back(data);
}

bool SaveScheduler::Unregister(StoredData* data) {
  auto& list = StoredDataList();
  auto it = std::find(list.begin(), list.end(), data);
  if (it == list.end()) return false;
  list.erase(it);
  Failures().erase(data);
  Holds().erase(data);
  return true;
}

const std::vector<StoredData*>& SaveScheduler::Objects() {
  return StoredDataList();
}

void SaveScheduler::StaticInit() {
  (void)StoredDataList();
}

void SaveScheduler::Tick() {
  const auto& list = StoredDataList();
  const bool requested = std::any_of(list.begin(), list.end(), [](const StoredData* d) {
    return d->GetState() == StoredData::kSaveRequested;
  });
  if (!requested) return;
  SaveDirty(true);
}

std::vector<std::string> SaveScheduler::Flush() {
  SaveDirty(false);
  std::vector<std::string> reasons;
  for (const auto& [data, reason] : Failures()) reasons.push_back(reason);
  return reasons;
}

std::string SaveScheduler::PendingFailure() {
  return Failures().empty() ? std::string() : Failures().begin()->second;
}

std::string SaveScheduler::RetryFailed() {
  std::vector<StoredData*> failed;
  for (const auto& [data, reason] : Failures()) failed.push_back(const_cast<StoredData*>(data));
  for (StoredData* data : failed) {
    if (StillRegistered(data) && data->IsDirty()) {
      SaveOne(data);
    } else {
      Failures().erase(data);
    }
  }
  return PendingFailure();
}

void SaveScheduler::SaveAll(bool quitting) {
  if (quitting) return;
  SaveDirty(true);
}

void SaveScheduler::Hold(const StoredData* data) {
  if (data) ++Holds()[data];
}

void SaveScheduler::Release(const StoredData* data) {
  auto it = Holds().find(data);
  if (it == Holds().end()) return;
  if (--it->second <= 0) Holds().erase(it);
}

bool SaveScheduler::IsHeld(const StoredData* data) {
  return Holds().contains(data);
}

}  // namespace riposte
