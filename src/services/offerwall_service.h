#pragma once
// The game's side of the offer wall and ads plug-in: decides when a placement of a type is
// shown, follows the placement's events and gives the rewards of watched videos. The plug-in's
// placements are handed over at creation; this build has no plug-in, so the service made on
// first use has none and every show takes both failure paths at once: the input block is
// released and ShowFailed and RequestFailed are raised with the type, so whoever waits on them
// goes on. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

// One placement of the plug-in: three calls and five events the service subscribes to.
class OfferwallPlacement {
 public:
  virtual ~OfferwallPlacement() = default;
  virtual bool IsContentReady() = 0;
  virtual void ShowContent() = 0;
  virtual void RequestContent() = 0;

  struct Events {
    std::function<void()> contentShown;
    std::function<void()> showFailed;
    std::function<void()> contentDismissed;
    std::function<void()> contentReady;
    std::function<void()> requestFailed;
    // A rewarded video closed: its reward is due (raised after contentDismissed).
    std::function<void()> rewardEarned;
  };
  // Set by the service when it subscribes; the plug-in calls them.
  Events events;
};

class OfferwallService {
 public:
  // Placement types the game uses.
  static constexpr int kAfterResult = 2;
  static constexpr int kFightStart = 3;
  static constexpr int kNotEnough = 4;
  static constexpr int kResume = 6;
  static constexpr int kLimitedVideo = 7;
  static constexpr int kGemVideo = 8;
  static constexpr int kTicketVideo = 9;
  // Gem reason of a video reward.
  static constexpr int kVideoGemReason = 4;
  // Texts of the reward message and the period limit message.
  static constexpr const char* kRewardTitleAlias = "video_reward_title";
  static constexpr const char* kRewardBodyAlias = "video_reward_body";
  static constexpr const char* kRewardTailAlias = "video_reward_tail";
  static constexpr const char* kLimitTitleAlias = "video_limit_title";
  static constexpr const char* kLimitBodyAlias = "video_limit_body";

  using Placements = std::map<int, std::shared_ptr<OfferwallPlacement>>;

  // The process's service, made without placements on first use.
  static OfferwallService& get_Instance();
  static OfferwallService& Instance() { return get_Instance(); }
  static bool get_IsCreated();
  // Makes the process's service over the plug-in's placements (replacing one made before).
  static OfferwallService& Create(Placements placements);
  static void ResetForTests();

  explicit OfferwallService(Placements placements = {});
  ~OfferwallService();
  OfferwallService(const OfferwallService&) = delete;
  OfferwallService& operator=(const OfferwallService&) = delete;

  // The per-period limit of type-7 videos. By default the current profile's period: refreshed
  // first, then one more may be shown while the limit is negative or the count below it
  // (nothing is refused without a profile). A test given here replaces it.
  void SetVideoPeriodTest(std::function<bool()> test) { period_test_ = std::move(test); }

  void Show(int type, bool block);
  // Without the readiness test.
  void ShowNow(int type, bool block);
  void Preload(int type);
  void PreloadAll();
  // Any type but 7 may be shown; 7 within the period limit, else the limit message opens.
  bool CanShow(int type);
  void OnRewardEarned(int type);
  // The remote grants' request; false when nothing was posted.
  bool RequestGrants();

  // The placement events, as the subscribed handlers receive them.
  void OnContentShown(int type);
  void OnContentDismissed(int type);
  void OnContentReady(int type);
  void FailShow(int type);
  void FailRequest(int type);

  // A show that blocks the input and hears nothing from its placement within this many seconds
  // of the engine's real time takes the failure path, once: the input is never blocked for good.
  static constexpr double kDefaultShowTimeout = 30.0;
  void SetShowTimeout(double seconds) { show_timeout_ = seconds; }
  // Checked every frame while a blocking show waits (the tests call it directly).
  void CheckShowTimeout();

  // The analytics counts of the video rewards, by reward.
  struct RewardCounts {
    int gemVideos = 0;
    int ticketVideos = 0;
  };
  const RewardCounts& Counts() const { return counts_; }
  // Reports the profile's video view times to the server after a video's gem (the hosts'
  // `ServicesHosts::freeGems`; none: nothing is sent).
  using FreeGemsRequest = std::function<void(const std::vector<std::int64_t>& view_times)>;

  bool HasPlacement(int type) const { return placements_.count(type) != 0; }
  std::optional<int> PendingType() const { return pending_; }

  // Raised with the placement type. A throwing handler is logged; the service goes on.
  engine::Event<int> ContentShown;
  engine::Event<int> ShowFailed;
  engine::Event<int> ContentDismissed;
  engine::Event<int> ContentReady;
  engine::Event<int> RequestFailed;

 private:
  void SubscribePlacement(int type, OfferwallPlacement& placement);
  OfferwallPlacement* Find(int type) const;
  bool WithinVideoPeriod();
  // One gem, and one more video of the period (saved at once).
  void GiveVideoGem();
  void GiveVideoTicket();
  static void Raise(engine::Event<int>& event, int type, const char* name);
  void WatchShow(int type);
  // Any event of the watched placement: it answered.
  void Heard(int type);

  struct ShowWatch {
    int type = 0;
    double deadline = 0.0;
  };

  Placements placements_;
  std::optional<int> pending_;
  std::function<bool()> period_test_;
  double show_timeout_ = kDefaultShowTimeout;
  RewardCounts counts_;
  std::optional<ShowWatch> watch_;
  std::uint64_t watch_phase_ = 0;
};

}  // namespace riposte
