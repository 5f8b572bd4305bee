/*
 * Maps placement keys to ad placements and turns their callbacks into log lines, changes to the
 * busy blocker and the music, and the service's own events. ShowPlacement shows ready content, or
 * requests it and remembers the placement in pending_, whose Loaded callback then shows it. With a
 * blocker, a watch also runs until the key opens, closes or fails, so a silent placement ends as a
 * show failure. Failures and closes clear the blocker and the watch before they raise events, so a
 * listener may start the next show.
 */
#include "services/offerwall_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/sound/sound_facade.h"
#include "foundation/log.h"
#include "net/callbacks.h"
#include "online/online_session.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/remote_grants.h"
#include "rules/rules_services.h"
#include "services/ad_plugin_provider.h"
#include "services/ad_settings.h"
#include "services/event_journal.h"
#include "services/event_recorder.h"
#include "services/offerwall_placement.h"
#include "ui/text/localization.h"

namespace riposte {

namespace {

// Never destroyed at exit: its placements leave the kits' and the application's events, which
// may be gone by then.
std::unique_ptr<OfferwallService>& OfferwallServiceSlot() {
  static auto& service = *new std::unique_ptr<OfferwallService>();
  return service;
}

std::string KeyText(int key) { return engine::FormatInt(key); }

}  // namespace

// Built from the current settings on first use. The reference ends with Create or ResetForTests,
// so it is not one to keep.
OfferwallService& OfferwallService::get_Instance() {
  auto& service = OfferwallServiceSlot();
  if (!service) service = std::make_unique<OfferwallService>(AdSettings::Current());
  return *service;
}

bool OfferwallService::get_IsCreated() {
  return OfferwallServiceSlot() != nullptr;
}

OfferwallService& OfferwallService::Create(Placements placements) {
  // The old service goes first: it must leave its placements' events before the new one
  // subscribes, as both may share a placement.
  OfferwallServiceSlot().reset();
  OfferwallServiceSlot() = std::make_unique<OfferwallService>(std::move(placements));
  return *OfferwallServiceSlot();
}

void OfferwallService::ResetForTests() {
  OfferwallServiceSlot().reset();
  OfferwallPlacement::ResetForTests();
}

OfferwallService::OfferwallService(const AdSettings& settings) {
  const std::string userId = settings.userIdPrefix + GameData::Instance().GetUserId().value_or("");
  // Stored before Connect, because the kit is given the id when the connection succeeds.
  OfferwallPlacement::SetUserId(userId);
  Connect(settings.offerwallKey);
  for (int key = 1; key <= AdSettings::kPlacementCount; ++key) AddPlacement(key, settings.PlacementName(key));
  AdPluginProvider::Register(*this, settings, userId);
}

OfferwallService::OfferwallService(Placements placements) {
  for (const auto& [key, placement] : placements) {
    if (placement) Register({key}, placement);
  }
}

OfferwallService::~OfferwallService() {
  // The frame callback captures this, so it must not outlive the service.
  engine::FramePhases::Remove(watch_phase_);
  // A placement held elsewhere calls nothing of this service any more.
  for (const auto& placement : subscribed_) {
    placement->Opened.RemoveAll(this);
    placement->ShowFailed.RemoveAll(this);
    placement->Closed.RemoveAll(this);
    placement->Loaded.RemoveAll(this);
    placement->LoadFailed.RemoveAll(this);
  }
}

void OfferwallService::Connect(const std::string& key) { OfferwallPlacement::Connect(key); }

void OfferwallService::AddPlacement(int key, const std::string& name) {
  if (HasPlacement(key)) return;
  Register({key}, std::make_shared<OfferwallPlacement>(name), [this](int) { CheckRewards(); });
}

// The first registration of a key wins: with key 1 taken, registering {1, 2} maps only 2. If no
// key is new, nothing is subscribed. A placement already subscribed under another key gains the
// new key, but neither a second set of handlers nor this closed callback, so its events are not
// handled twice.
void OfferwallService::Register(std::initializer_list<int> keys, const std::shared_ptr<IAdPlacement>& placement,
                                std::function<void(int)> closed) {
  if (!placement) return;
  bool fresh = false;
  for (int key : keys) {
    if (HasPlacement(key)) continue;
    placements_[key] = placement;
    fresh = true;
  }
  if (!fresh) return;
  for (const auto& known : subscribed_) {
    if (known == placement) return;
  }
  subscribed_.push_back(placement);
  Subscribe(*placement);
  if (closed) placement->Closed.Add(this, std::move(closed));
}

void OfferwallService::Subscribe(IAdPlacement& placement) {
  IAdPlacement* const self = &placement;
  placement.Loaded.Add(this, [this, self](int key) {
    // Only the placement a show waits for is shown once it has loaded.
    const bool waited = pending_ == self;
    // Cleared before the listeners run: one of them may begin another show, and its wait must
    // survive.
    if (waited) pending_ = nullptr;
    OnLoaded(key);
    if (waited) self->Show(key);
  });
  placement.LoadFailed.Add(this, [this, self](int key) {
    if (pending_ == self) pending_ = nullptr;
    OnLoadFailed(key);
  });
  placement.Closed.Add(this, [this](int key) { OnClosed(key); });
  placement.Opened.Add(this, [this](int key) { OnOpened(key); });
  placement.ShowFailed.Add(this, [this](int key) { OnShowFailed(key); });
}

IAdPlacement* OfferwallService::Find(int key) const {
  const auto it = placements_.find(key);
  return it == placements_.end() ? nullptr : it->second.get();
}

// Only kLimitedVideo is limited, and a negative limit means none. With a limit of 5, a count of 4
// passes and a count of 5 is refused. A refusal also opens a message box, so this is not a plain
// query.
bool OfferwallService::CanShow(int key) {
  if (key != kLimitedVideo) return true;
  const auto& profile = GameData::Profile();
  // Without a profile there is no period to count in.
  if (!profile) return true;
  profile->CheckPeriod();
  const int32_t limit = profile->GetPeriodLimit();
  if (limit < 0 || profile->GetPeriodCount() < limit) return true;
  RulesServices::Current().ShowMessageBox(Localization::Get(kLimitTitleAlias), Localization::Get(kLimitBodyAlias));
  return false;
}

void OfferwallService::ShowBusy(bool busy) {
  if (!busy) return;
  GameRules::ShowBusy();
  busy_ = true;
}

// Only a blocker this service put up comes down here: a show without one leaves another
// owner's blocker alone.
void OfferwallService::HideBusy() {
  // One outcome can come here twice, as when ShowPlacement reports both failures; the second call
  // finds nothing to take down.
  if (!busy_) return;
  busy_ = false;
  GameRules::HideBusy();
}

void OfferwallService::ResumeMusic() {
  if (SoundFacade::IsMusicPaused()) SoundFacade::ResumeMusic();
}

void OfferwallService::WatchShow(int key) {
  // A newer show replaces the watch but keeps the frame callback. With a time-out of 10 s set at
  // 100 s, the first check at 110 s or later ends the wait.
  watch_ = ShowWatch{key, engine::Time::realtimeSinceStartupAsDouble() + show_timeout_};
  if (!watch_phase_) {
    watch_phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "offer wall show time-out",
                                            [this] { CheckShowTimeout(); });
  }
}

void OfferwallService::Heard(int key) {
  if (!watch_ || watch_->key != key) return;
  watch_.reset();
  engine::FramePhases::Remove(watch_phase_);
  watch_phase_ = 0;
}

void OfferwallService::CheckShowTimeout() {
  if (!watch_ || engine::Time::realtimeSinceStartupAsDouble() < watch_->deadline) return;
  // Copied out, since OnShowFailed resets the watch.
  const int key = watch_->key;
  Log::Warning(fmt::format("Offer wall: placement {} did not answer in {} s", KeyText(key),
                           engine::FormatNumber(show_timeout_, "F0")));
  // A late load must not open content after the failure was reported.
  pending_ = nullptr;
  OnShowFailed(key);  // hears the key: the watch ends here
}

void OfferwallService::ShowPlacement(int key, bool busy) {
  ShowBusy(busy);
  // Drops an earlier show's wait: its content may still load but no longer opens by itself.
  pending_ = nullptr;
  IAdPlacement* placement = Find(key);
  if (placement && CanShow(key)) {
    // The watch, and pending_ below, are set before the placement is called: an unconnected offer
    // wall fails inside Request, and that answer must find both to clear them.
    if (busy) WatchShow(key);
    if (placement->IsReady()) {
      placement->Show(key);
    } else {
      pending_ = placement;
      placement->Request(key);
    }
    return;
  }
  OnLoadFailed(key);
  OnShowFailed(key);
}

void OfferwallService::ShowNow(int key, bool busy) {
  ShowBusy(busy);
  pending_ = nullptr;
  IAdPlacement* placement = Find(key);
  if (placement && CanShow(key)) {
    if (busy) WatchShow(key);
    // Nothing is requested here: a placement without content answers with ShowFailed itself.
    placement->Show(key);
    return;
  }
  OnShowFailed(key);
}

void OfferwallService::Load(int key) {
  // Forgets a waiting show, so its content is loaded but not shown.
  pending_ = nullptr;
  IAdPlacement* placement = Find(key);
  if (placement && CanShow(key)) {
    placement->Request(key);
    return;
  }
  OnLoadFailed(key);
}

void OfferwallService::RequestAll() {
  // A placement under several keys is asked once.
  std::vector<IAdPlacement*> asked;
  for (const auto& [key, placement] : placements_) {
    if (placement->IsReady() || std::find(asked.begin(), asked.end(), placement.get()) != asked.end()) continue;
    asked.push_back(placement.get());
    // Sent with key 0, which no placement from the settings has, and without CanShow, so no limit
    // message appears.
    placement->Request(0);
  }
}

void OfferwallService::OnLoaded(int key) {
  // The watch is left running: loaded content must still open before the deadline.
  Log::InfoFormat("Offer wall: content ready for placement {0}", KeyText(key));
  Raise(Loaded, key);
}

void OfferwallService::OnLoadFailed(int key) {
  Heard(key);
  HideBusy();
  Log::InfoFormat("Offer wall: no content for placement {0}", KeyText(key));
  Raise(LoadFailed, key);
  Raise(NoContent, key);
}

void OfferwallService::OnOpened(int key) {
  // Only the watch ends here; the blocker stays up until a close or a failure.
  Heard(key);
  Log::InfoFormat("Offer wall: placement {0} shown", KeyText(key));
  SoundFacade::PauseMusic();
  Raise(Opened, key);
}

void OfferwallService::OnShowFailed(int key) {
  Heard(key);
  HideBusy();
  Log::InfoFormat("Offer wall: placement {0} not shown", KeyText(key));
  ResumeMusic();
  Raise(ShowFailed, key);
  Raise(PlacementNotShown, key);
}

void OfferwallService::OnClosed(int key) {
  Heard(key);
  HideBusy();
  Log::InfoFormat("Offer wall: placement {0} closed", KeyText(key));
  ResumeMusic();
  Raise(Closed, key);
  Raise(ContentDismissed, key);
  // The next show finds content. Asked after the close is raised, so a request that fails at
  // once does not reach the listeners before the close; a show a listener began meanwhile
  // keeps its wait.
  IAdPlacement* placement = Find(key);
  if (placement && placement != pending_ && CanShow(key)) placement->Request(key);
}

bool OfferwallService::CheckRewards() { return RemoteGrants::Instance().Request(); }

// kLimitedVideo and kGemVideo give the same reward, but only the first reports it in a message
// box. Keys without a case give nothing.
void OfferwallService::OnRewardedClosed(int key) {
  switch (key) {
    case kLimitedVideo: {
      GrantVideoReward();
      const std::string body =
          Localization::Get(kRewardBodyAlias) + engine::FormatInt(1) + Localization::Get(kRewardTailAlias);
      RulesServices::Current().ShowMessageBox(Localization::Get(kRewardTitleAlias), body);
      return;
    }
    case kGemVideo: return GrantVideoReward();
    case kBonusVideo: return GrantBonusReward();
    default: return;
  }
}

void OfferwallService::GrantVideoReward() {
  // Counted before the grant, so a failed grant counts here too, while the recorder's counter and
  // the journal wait until the gem is given.
  ++counts_.gemVideos;
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.BuildCounterEvent(kRewardEvent, kGemRewardValue);
  if (!GameData::AddGems(1, kVideoGemReason, false)) {
    Log::Warning("Offer wall: the video's gem was not given (no profile)");
    return;
  }
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHubFirstPanel();
  recorder.AddCounterB(1);
  recorder.CountEvent();
  EventJournal::Instance().CountVideoGem();
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->AddVideoAdView();
  // The server learns every view time; offline nothing is sent.
  if (const auto client = OnlineClient::Existing(); client && client->IsLoggedIn()) client->RefreshFreeGems();
  // The period's count, saved at once: the limit must hold across a restart.
  const int32_t count = profile->GetPeriodCount();
  // A kGemVideo reward counts in the period too, though CanShow limits only kLimitedVideo. At the
  // largest int32 the count stays put instead of overflowing.
  if (count < std::numeric_limits<int32_t>::max()) profile->SetPeriodCount(count + 1, true);
}

// Adds to counter A where the gem reward uses B, and leaves the period's count alone.
void OfferwallService::GrantBonusReward() {
  ++counts_.ticketVideos;
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.BuildCounterEvent(kRewardEvent, kBonusRewardValue);
  if (!GameData::AddEnergy(1)) {
    Log::Warning("Offer wall: the video's bonus was not given");
    return;
  }
  recorder.AddCounterA(1);
  recorder.CountEvent();
  EventJournal::Instance().CountVideo();
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
}

void OfferwallService::Raise(const engine::Event<int>& event, int key) {
  if (!event.empty()) Callbacks::SafeInvoke(event, key);
}

}  // namespace riposte
