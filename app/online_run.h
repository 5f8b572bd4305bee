#pragma once
// A run that goes online as the game does, through the online notifier once the profile has
// loaded: with --online the game server runs in the process on free loopback ports and serves
// the content archive (the shipped tables, its settings naming the server's front, signed by the
// server's key, whose public half the run installs); with --server the local content is read
// and the list answer naming that endpoint is made here. --nickname is typed into the nickname
// window and confirmed. The road's steps are printed as they happen.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/content_archive_crypto.h"
#include "online/online_session.h"

#include "app/runner_options.h"
#include "platform/engine/event.h"
#include "platform/engine/frame_phases.h"

namespace riposte {
class ContentService;
namespace game_server {
class GameServer;
}

namespace app {

class OnlineRun {
 public:
  // Starts the in-process server when asked; on failure error() says why.
  OnlineRun(const RunnerOptions& options, std::FILE* out);
  ~OnlineRun();
  OnlineRun(const OnlineRun&) = delete;
  OnlineRun& operator=(const OnlineRun&) = delete;

  const std::string& error() const { return error_; }
  // The script's word for the run's own user, whose id is known only once the player is.
  static constexpr const char* kSelfUser = "@self";
  static std::string NameSelf(const std::string& script, const std::string& user);

  // The start-up's go-online point: the client is set up and started when a run asked for it.
  static void TryGoOnline();
  // The current run's in-process game server; null without one. For a walk's own steps.
  static game_server::GameServer* InProcessServer();
  // The next frame counts as this many frames on the in-process server's clock, for a walk that
  // lengthens the game's frame by as much to pass idle time; the server's timers due meanwhile
  // run in their order.
  static void LengthenNextFrame(long long frames);

 private:
  void SetUpClient();
  // Builds and serves the content archive; false with error_ set.
  bool ServeContent();
  // Serves the shipped downloadable bundles and their listing below the front; false with
  // error_ set.
  bool ServeBundles();
  // Serves the shipped news pictures of assets/downloads/news/ on the front; false with error_
  // set.
  bool ServeNews();
  // Serves the run's service settings on the front (the operator's file, else the shipped copy),
  // naming the front's pages, and has the game ask them at its profile load; false with error_
  // set.
  bool ServeServiceSettings();
  // Prints the service start-up's end with the news files' state, and the backup check's end.
  void ReportStartup();
  // Where the shipped service settings place the back office; a run fetches from the front.
  static constexpr const char* kShippedServiceRoot = "https://service.riposte.example/";
  // Fetches the served listing's bundles once, printing a line for each.
  void FetchBundles();
  // The longest a frame waits for the connection.
  static constexpr int kFrameWaitMs = 5;
  static constexpr int kWebWaitMs = 2000;
  // How often a frame looks again whether the in-process server's connection is quiet.
  static constexpr int kQuietPollMicros = 100;

  void TypeNickname();
  void WaitForServer();
  // Until the in-process server has read what the client sent and the client what it wrote.
  void WaitUntilQuiet(OnlineClient& client);
  // An unpaced run's server clock moves by the game time of each frame.
  void FollowGameClock();
  void OnReady();
  void OnWentOffline();

  std::FILE* out_;
  std::string nickname_;
  std::string server_;
  bool paced_ = true;
  bool skipTutorial_ = false;
  static constexpr std::uint32_t kBackoffSeed = 1;
  std::string listAddress_;
  // The server's script, run when the client is first ready.
  std::string script_;
  std::unique_ptr<game_server::GameServer> gameServer_;
  engine::FramePhases::Id phase_ = 0;
  // The frame the server clock was last moved to; none when it runs on the wall clock.
  std::optional<long long> clockFrame_;
  // The 1/60 s frames of game time the server clock stands at, and the coming frames that count
  // as several (by number).
  long long clockFrames_ = 0;
  std::map<long long, long long> longFrames_;
  // The nickname window answered last (typed into once).
  const void* typedInto_ = nullptr;
  bool clientSetUp_ = false;
  std::string error_;
  std::string archiveAddress_;
  // The operator's service settings (--service-settings); empty: the shipped copy.
  std::string serviceSettingsFile_;
  std::vector<std::uint8_t> servedArchive_;
  std::weak_ptr<ContentService> content_;
  // What the run changed, put back when it ends.
  std::optional<ContentArchiveSettings> previousArchiveKeys_;
  std::optional<std::vector<std::string>> previousProbes_;
  std::optional<bool> previousLocalContent_;
  engine::Delegate<void()> wentOnline_;
  engine::Delegate<void()> offline_;
  engine::Delegate<void()> contentFailed_;
  engine::Delegate<void()> contentLoaded_;
  // Where the front serves the bundle listing; empty without a front.
  std::string bundleListing_;
  bool bundlesFetched_ = false;
  int startupsReported_ = 0;
  bool backupReported_ = false;
  // False once the run ended: a fetch still under way then prints nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::pair<std::int32_t, SessionEventMap::Listener>> listeners_;
};

}  // namespace app
}  // namespace riposte
