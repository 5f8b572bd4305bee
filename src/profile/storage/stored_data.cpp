#include "profile/storage/stored_data.h"

#include <algorithm>

namespace riposte {
namespace {

std::vector<StoredData*>& List() {
  static std::vector<StoredData*> list;
  return list;
}

}  // namespace

StoredData::StoredData() {
  SaveScheduler::Register(this);
}
StoredData::~StoredData() {
  SaveScheduler::Unregister(this);
}

void SaveScheduler::Register(StoredData* data) {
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
  const bool requested = std::any_of(list.begin(), list.end(), [](const StoredData* d) {
    return d->GetState() == StoredData::kSaveRequested;
  });
  if (!requested) return;
  for (StoredData* data : std::vector<StoredData*>(list)) {
    if (data->IsDirty()) data->Save();
  }
}

void SaveScheduler::SaveAll(bool quitting) {
  if (quitting) return;
  for (StoredData* data : std::vector<StoredData*>(List())) {
    if (data->IsDirty()) data->Save();
  }
}

}  // namespace riposte
