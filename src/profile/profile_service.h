#pragma once
// The process-wide profile service: fetches the remote service settings once, raises its loaded
// event, and carries the reward grant. Main thread.
//
// The service lives for the process while the game data is rebuilt on every restart, so a later
// start must still answer: one that comes while the request runs joins it, one that comes after
// the load raises the loaded event again on the next frame with what the service holds. Every
// start thus reaches each callback of the event once, never inside the start itself once loaded.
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
  // Sends the settings request; it must call `done` exactly once (answer, error or time-out).
  using Requester = std::function<void(Callback done)>;

  static ProfileService& Instance();
  // Drops the service and the hosts' requester (tests and the full restart).
  static void ResetForTests();
  // The layer that knows the settings address installs the request
  // (`ProfileHosts::settingsRequester`); without one (no settings address) a request ends at once.

  // Sends the settings request once. A later call while it runs joins it; one after it ended
  // sends nothing and raises the loaded event again on the next frame.
  void Start();
  // Asks for the remote service settings; `done` runs exactly once when the request ends (at
  // once without a requester). A call while a request runs joins it: no second request.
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
  // A request is running; a load has ended at least once.
  bool IsLoading() const { return !waiting_.empty(); }
  bool HasLoaded() const { return loaded_once_; }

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
  void FinishRequest();
  void RaiseLoadedNextFrame();

  std::vector<std::pair<std::string, Callback>> loaded_;
  // The completions of the running request, in call order.
  std::vector<Callback> waiting_;
  bool loaded_once_ = false;
  // Only the latest queued re-raise runs, and none once a load answered everyone.
  std::uint64_t raise_serial_ = 0;
  // Answers and queued raises that come after the service is gone are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
