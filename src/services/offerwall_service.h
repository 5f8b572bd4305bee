#pragma once
// Every ad placement of the game under a small key: the offer wall's six (keys 1 to 6, by the
// names of the ad settings), the mediation plug-in's rewarded video under 7, 8 and 9 and its
// interstitial under 10 and 11. A show requests first when its placement is not ready, keeps
// the busy blocker up while an ad is on its way, pauses the music while one plays, limits key 7
// per period and gives the video rewards; a closed offer wall asks the server to re-check
// rewards. Without a kit on this platform every request fails at once, so whoever waits on the
// events goes on. Main thread.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "services/ad_placement.h"

namespace riposte {

struct AdSettings;

class OfferwallService {
 public:
  // Keys the game uses.
  static constexpr int kOfferwall = 1;
  static constexpr int kAfterResult = 2;
  static constexpr int kFightStart = 3;
  static constexpr int kNotEnough = 4;
  static constexpr int kResume = 6;
  static constexpr int kLimitedVideo = 7;
  static constexpr int kGemVideo = 8;
  static constexpr int kBonusVideo = 9;
  static constexpr int kTicketVideo = kBonusVideo;
  static constexpr int kInterstitial = 10;
  static constexpr int kSecondInterstitial = 11;
  // Gem reason of a video reward.
  static constexpr int kVideoGemReason = 4;
  // Texts of the reward message and the period limit message.
  static constexpr const char* kRewardTitleAlias = "video_reward_title";
  static constexpr const char* kRewardBodyAlias = "video_reward_body";
  static constexpr const char* kRewardTailAlias = "video_reward_tail";
  static constexpr const char* kLimitTitleAlias = "video_limit_title";
  static constexpr const char* kLimitBodyAlias = "video_limit_body";
  // The counter event of a video reward and its two values.
  static constexpr const char* kRewardEvent = "video_reward";
  static constexpr const char* kGemRewardValue = "gem";
  static constexpr const char* kBonusRewardValue = "bonus";

  using Placements = std::map<int, std::shared_ptr<IAdPlacement>>;

  // The process's service, made with its placements on first use.
  static OfferwallService& get_Instance();
  static OfferwallService& Instance() { return get_Instance(); }
  static bool get_IsCreated();
  // The process's service over the given placements instead (nothing is connected or started).
  static OfferwallService& Create(Placements placements);
  static void ResetForTests();

  // The offer wall connected with the settings' key and its six placements, the mediation
  // plug-in started with its two; the user id is the settings' prefix and the login user id.
  explicit OfferwallService(const AdSettings& settings);
  explicit OfferwallService(Placements placements);
  ~OfferwallService();
  OfferwallService(const OfferwallService&) = delete;
  OfferwallService& operator=(const OfferwallService&) = delete;

  // An offer-wall placement of the name under the key, unless the key is taken.
  void AddPlacement(int key, const std::string& name);
  // One placement under several keys, subscribed once; `closed` hears its closes too.
  void Register(std::initializer_list<int> keys, const std::shared_ptr<IAdPlacement>& placement,
                std::function<void(int)> closed = {});
  static void Connect(const std::string& key);

  void ShowPlacement(int key, bool busy);
  // Without the readiness test.
  void ShowNow(int key, bool busy);
  void Load(int key);
  // Every placement that is not ready, each requested with key 0.
  void RequestAll();
  // Names callers used before.
  void Show(int key, bool busy) { ShowPlacement(key, busy); }
  void Preload(int key) { Load(key); }
  void PreloadAll() { RequestAll(); }

  // Any key but 7 may be shown; 7 within the profile's period limit, else the limit message
  // opens (nothing is refused without a profile).
  static bool CanShow(int key);

  // The placements' callbacks.
  void OnLoaded(int key);
  void OnLoadFailed(int key);
  void OnOpened(int key);
  void OnShowFailed(int key);
  void OnClosed(int key);

  // After an offer wall closed: the server's pending grants (false when nothing was asked).
  bool CheckRewards();
  bool RequestGrants() { return CheckRewards(); }
  // After the rewarded video closed: 7 a gem and the reward message, 8 a gem, 9 the bonus.
  void OnRewardedClosed(int key);
  void GrantVideoReward();
  void GrantBonusReward();

  // A busy show that hears nothing from its placement within this many seconds of the engine's
  // real time takes the failure path, once: the blocker never stays up for good.
  static constexpr double kDefaultShowTimeout = 30.0;
  void SetShowTimeout(double seconds) { show_timeout_ = seconds; }
  // Checked every frame while a busy show waits (the tests call it directly).
  void CheckShowTimeout();

  // The video rewards given by this service.
  struct RewardCounts {
    int gemVideos = 0;
    int ticketVideos = 0;
  };
  const RewardCounts& Counts() const { return counts_; }

  bool HasPlacement(int key) const { return placements_.count(key) != 0; }
  IAdPlacement* Find(int key) const;
  IAdPlacement* PendingPlacement() const { return pending_; }
  bool BusyShown() const { return busy_; }

  // Raised with the key, only to listeners; a throwing listener is logged and the rest still run.
  engine::Event<int> Opened;
  engine::Event<int> ShowFailed;
  engine::Event<int> Closed;
  engine::Event<int> Loaded;
  engine::Event<int> LoadFailed;
  // The name callers used before for LoadFailed.
  engine::Event<int>& RequestFailed = LoadFailed;
  // What the quest scripts wait on, raised with the five above: NoContent with every
  // LoadFailed (so a refused show raises it just before PlacementNotShown), PlacementNotShown
  // with ShowFailed, ContentDismissed with Closed.
  engine::Event<int> PlacementNotShown;
  engine::Event<int> NoContent;
  engine::Event<int> ContentDismissed;

 private:
  void Subscribe(IAdPlacement& placement);
  void ShowBusy(bool busy);
  void HideBusy();
  void ResumeMusic();
  static void Raise(const engine::Event<int>& event, int key);
  void WatchShow(int key);
  // Any answer for the watched key: it answered.
  void Heard(int key);

  struct ShowWatch {
    int key = 0;
    double deadline = 0.0;
  };

  Placements placements_;
  std::vector<std::shared_ptr<IAdPlacement>> subscribed_;
  IAdPlacement* pending_ = nullptr;
  bool busy_ = false;
  double show_timeout_ = kDefaultShowTimeout;
  RewardCounts counts_;
  std::optional<ShowWatch> watch_;
  std::uint64_t watch_phase_ = 0;
};

}  // namespace riposte
