#pragma once
// The process-wide profile service: fetches the remote service settings once, raises its loaded
// event, and carries the reward grant. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "profile/reward_grant.h"

namespace riposte {


// Fetches the remote data again when a feature asks; the default has nothing to fetch.
class RemoteRefresher {
 public:
  virtual ~RemoteRefresher() = default;
  // False when nothing was requested.
  virtual bool Refresh() { return false; }
};

class ProfileService {
 public:
  using Callback = std::function<void()>;

  static ProfileService& Instance();
  // Drops the service (tests and the full restart).
  static void ResetForTests();

  // Sends the settings request once; a second call sends nothing.
  void Start();
  // Asks the settings reader for the remote service settings; `done` runs exactly once when the
  // request ends (at once for an empty address).
  void Request(Callback done);
  // The completion of a request: on the first load the reached milestones are granted; then
  // the loaded event is raised.
  void OnRequestDone();

  // The loaded event: never empty (it starts with one shared no-op). `AddLoaded` replaces an
  // earlier callback of the same name.
  void AddLoaded(const std::string& name, Callback callback);
  void RemoveLoaded(const std::string& name);
  void RaiseLoaded();
  std::size_t LoadedCount() const { return loaded_.size(); }

  bool Started = false;
  bool FirstLoad = true;
  RewardGrant Rewards;
  // Created with the service; the layer that owns the remote data installs its own.
  std::shared_ptr<RemoteRefresher> Refresher = std::make_shared<RemoteRefresher>();
  // The number of settings requests sent (tests).
  int RequestsSent = 0;

  // the start answer's remote settings: two times and a list of entries, reported through the
  // analytics channel when enabled (the report hook; nothing without one).
  struct RemoteSettingsRecord {
    std::int64_t firstTime = 0;
    std::int64_t secondTime = 0;
    std::vector<std::string> entries;
    bool enabled = false;
    std::function<void(const RemoteSettingsRecord&)> report;
    void Report() const {
      if (enabled && report) report(*this);
    }
  };
  RemoteSettingsRecord RemoteSettings;

 private:
  ProfileService();
  std::vector<std::pair<std::string, Callback>> loaded_;
};

}  // namespace riposte
