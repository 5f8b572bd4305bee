/*
 * Collects the live save objects in one list and writes the changed ones together. Constructing an
 * object registers it, which also starts the scheduler; the installed triggers then call Tick or
 * SaveAll, and both end in SaveDirty. The list holds plain pointers it does not own, so the
 * destructor must take each one out.
 */
#include "profile/storage/stored_data.h"

#include <algorithm>
#include <exception>

#include "foundation/log.h"

namespace riposte {
namespace {

// Never destroyed: objects held in other statics unregister during the exit.
std::vector<StoredData*>& List() {
  static auto* list = new std::vector<StoredData*>();
  return *list;
}

struct SchedulerState {
  bool started = false;
  std::shared_ptr<SaveTriggers> triggers;
};

SchedulerState& State() {
  static auto* state = new SchedulerState();
  return *state;
}

// Objects unregistered during a pass (a save that destroys another object) are skipped.
bool StillRegistered(const StoredData* data) {
  const auto& list = List();
  return std::find(list.begin(), list.end(), data) != list.end();
}

// Save() marks the object clean before writing, so the earlier state is put back on a throw; the
// next pass then tries again.
void SaveOne(StoredData* data) {
  const int state = data->GetState();
  try {
    data->Save();
  } catch (const std::exception& e) {
    data->SetState(state);
    Log::Error("Save failed for " + data->SaveLabel() + ": " + e.what());
  } catch (...) {
    data->SetState(state);
    Log::Error("Save failed for " + data->SaveLabel());
  }
}

void SaveDirty() {
  // Walks a copy, since a save may register or unregister objects. One added meanwhile waits for
  // the next pass.
  for (StoredData* data : std::vector<StoredData*>(List())) {
    if (StillRegistered(data) && data->IsDirty()) SaveOne(data);
  }
}

}  // namespace

StoredData::StoredData() {
  SaveScheduler::Register(this);
}
StoredData::~StoredData() {
  SaveScheduler::Unregister(this);
}

void SaveScheduler::InstallTriggers(std::shared_ptr<SaveTriggers> triggers) {
  const bool started = State().started;
  // Stopping first makes the old triggers, not the new ones, receive Unsubscribe.
  if (started) Stop();
  State().triggers = std::move(triggers);
  if (started) Start();
}

void SaveScheduler::Start() {
  auto& state = State();
  if (state.started) return;
  state.started = true;
  if (state.triggers) state.triggers->Subscribe([] { Tick(); }, [](bool quitting) { SaveAll(quitting); });
}

void SaveScheduler::Stop() {
  auto& state = State();
  if (!state.started) return;
  state.started = false;
  if (state.triggers) state.triggers->Unsubscribe();
}

bool SaveScheduler::IsStarted() {
  return State().started;
}

void SaveScheduler::ResetForTests() {
  Stop();
  State().triggers.reset();
}

void SaveScheduler::Register(StoredData* data) {
  // Without triggers this only sets the started flag, which makes a later InstallTriggers
  // subscribe at once.
  Start();
  List().push_back(data);
}

bool SaveScheduler::Unregister(StoredData* data) {
  auto& list = List();
  auto it = std::find(list.begin(), list.end(), data);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

const std::vector<StoredData*>& SaveScheduler::Objects() {
  return List();
}

void SaveScheduler::Tick() {
  const auto& list = List();
  // With states 1, 0, 2 the first and third are written; with 1, 0, 0 nothing is.
  const bool requested = std::any_of(list.begin(), list.end(), [](const StoredData* d) {
    return d->GetState() == StoredData::kSaveRequested;
  });
  if (!requested) return;
  SaveDirty();
}

void SaveScheduler::SaveAll(bool quitting) {
  if (quitting) return;
  SaveDirty();
}

}  // namespace riposte
