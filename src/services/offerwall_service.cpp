#include "services/offerwall_service.h"

#include <cstdint>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "core/sound/sound_facade.h"
#include "foundation/log.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/remote_grants.h"
#include "rules/rules_services.h"
#include "services/event_journal.h"
#include "services/event_recorder.h"
#include "services/services_hosts.h"
#include "ui/text/localization.h"

namespace riposte {

namespace {

std::unique_ptr<OfferwallService>& Slot() {
  static std::unique_ptr<OfferwallService> service;
  return service;
}

void ResumeMusicWhenOn() {
  if (!SoundFacade::IsMusicMuted()) SoundFacade::ResumeMusic();
}

std::string TypeText(int type) { return engine::FormatInt(type); }

}  // namespace

OfferwallService& OfferwallService::get_Instance() {
  auto& service = Slot();
  if (!service) service = std::make_unique<OfferwallService>();
  return *service;
}

bool OfferwallService::get_IsCreated() { return Slot() != nullptr; }

OfferwallService& OfferwallService::Create(Placements placements) {
  Slot() = std::make_unique<OfferwallService>(std::move(placements));
  return *Slot();
}

void OfferwallService::ResetForTests() { Slot().reset(); }

OfferwallService::OfferwallService(Placements placements) : placements_(std::move(placements)) {
  for (auto it = placements_.begin(); it != placements_.end();) {
    if (!it->second) {
      it = placements_.erase(it);
      continue;
    }
    SubscribePlacement(it->first, *it->second);
    ++it;
  }
}

OfferwallService::~OfferwallService() {
  engine::FramePhases::Remove(watch_phase_);
  // A placement that outlives this service calls nothing of it.
  for (const auto& [type, placement] : placements_) placement->events = {};
}

void OfferwallService::SubscribePlacement(int type, OfferwallPlacement& placement) {
  OfferwallService* self = this;
  placement.events.contentShown = [self, type] { self->OnContentShown(type); };
  placement.events.showFailed = [self, type] { self->FailShow(type); };
  placement.events.contentDismissed = [self, type] { self->OnContentDismissed(type); };
  placement.events.contentReady = [self, type] { self->OnContentReady(type); };
  placement.events.requestFailed = [self, type] { self->FailRequest(type); };
  placement.events.rewardEarned = [self, type] { self->OnRewardEarned(type); };
}

OfferwallPlacement* OfferwallService::Find(int type) const {
  const auto it = placements_.find(type);
  return it == placements_.end() ? nullptr : it->second.get();
}

bool OfferwallService::WithinVideoPeriod() {
  if (period_test_) return period_test_();
  const auto& profile = GameData::Profile();
  // Without a profile there is no period to count in.
  if (!profile) return true;
  profile->CheckPeriod();
  const int32_t limit = profile->GetPeriodLimit();
  return limit < 0 || profile->GetPeriodCount() < limit;
}

bool OfferwallService::CanShow(int type) {
  if (type != kLimitedVideo) return true;
  if (WithinVideoPeriod()) return true;
  RulesServices::Current().ShowMessageBox(Localization::Get(kLimitTitleAlias), Localization::Get(kLimitBodyAlias));
  return false;
}

void OfferwallService::WatchShow(int type) {
  watch_ = ShowWatch{type, engine::Time::realtimeSinceStartupAsDouble() + show_timeout_};
  if (!watch_phase_) {
    watch_phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "offer wall show time-out",
                                            [this] { CheckShowTimeout(); });
  }
}

void OfferwallService::Heard(int type) {
  if (!watch_ || watch_->type != type) return;
  watch_.reset();
  engine::FramePhases::Remove(watch_phase_);
  watch_phase_ = 0;
}

void OfferwallService::CheckShowTimeout() {
  if (!watch_ || engine::Time::realtimeSinceStartupAsDouble() < watch_->deadline) return;
  const int type = watch_->type;
  Log::Warning(fmt::format("Offer wall: placement {} did not answer in {} s", TypeText(type),
                           engine::FormatNumber(show_timeout_, "F0")));
  if (pending_ == type) pending_.reset();
  FailShow(type);  // hears the type: the watch ends here
}

void OfferwallService::Show(int type, bool block) {
  if (block) GameRules::BlockInput(false);
  pending_.reset();
  OfferwallPlacement* placement = Find(type);
  if (placement && CanShow(type)) {
    if (block) WatchShow(type);
    if (placement->IsContentReady()) {
      placement->ShowContent();
    } else {
      pending_ = type;
      placement->RequestContent();
    }
    return;
  }
  FailRequest(type);
  FailShow(type);
}

void OfferwallService::ShowNow(int type, bool block) {
  if (block) GameRules::BlockInput(false);
  pending_.reset();
  OfferwallPlacement* placement = Find(type);
  if (placement && CanShow(type)) {
    if (block) WatchShow(type);
    placement->ShowContent();
    return;
  }
  FailShow(type);
}

void OfferwallService::Preload(int type) {
  OfferwallPlacement* placement = Find(type);
  if (placement && CanShow(type)) {
    placement->RequestContent();
    return;
  }
  FailRequest(type);
}

void OfferwallService::PreloadAll() {
  for (const auto& [type, placement] : placements_) {
    if (!placement->IsContentReady()) placement->RequestContent();
  }
}

void OfferwallService::FailShow(int type) {
  Heard(type);
  GameRules::UnblockInput();
  Log::InfoFormat("Offer wall: placement {0} not shown", TypeText(type));
  ResumeMusicWhenOn();
  Raise(ShowFailed, type, "show failure");
}

void OfferwallService::FailRequest(int type) {
  Heard(type);
  GameRules::UnblockInput();
  Log::InfoFormat("Offer wall: no content for placement {0}", TypeText(type));
  Raise(RequestFailed, type, "request failure");
}

void OfferwallService::OnContentShown(int type) {
  Heard(type);
  Log::InfoFormat("Offer wall: placement {0} shown", TypeText(type));
  SoundFacade::PauseMusic();
  Raise(ContentShown, type, "content shown");
}

void OfferwallService::OnContentDismissed(int type) {
  Heard(type);
  GameRules::UnblockInput();
  Log::InfoFormat("Offer wall: placement {0} dismissed", TypeText(type));
  ResumeMusicWhenOn();
  Preload(type);
  Raise(ContentDismissed, type, "content dismissed");
}

void OfferwallService::OnContentReady(int type) {
  Log::InfoFormat("Offer wall: content ready for placement {0}", TypeText(type));
  Raise(ContentReady, type, "content ready");
  if (!pending_) return;
  const int pending = *pending_;
  pending_.reset();
  if (OfferwallPlacement* placement = Find(pending)) placement->ShowContent();
}

void OfferwallService::OnRewardEarned(int type) {
  switch (type) {
    case kTicketVideo: return GiveVideoTicket();
    case kGemVideo: return GiveVideoGem();
    case kLimitedVideo: {
      GiveVideoGem();
      const std::string body =
          Localization::Get(kRewardBodyAlias) + engine::FormatInt(1) + Localization::Get(kRewardTailAlias);
      RulesServices::Current().ShowMessageBox(Localization::Get(kRewardTitleAlias), body);
      return;
    }
    default: return;
  }
}

void OfferwallService::GiveVideoGem() {
  ++counts_.gemVideos;
  if (!GameData::AddGems(1, kVideoGemReason, false)) {
    Log::Warning("Offer wall: the video's gem was not given (no profile)");
    return;
  }
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHubFirstPanel();
  EventJournal::Instance().CountVideoGem();
  EventRecorder::Instance().AddGemVideos(1);
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->AddVideoAdView();  // the view times the free-gems request reports
  if (const FreeGemsRequest& freeGems = ServicesHosts::Current().freeGems)
    freeGems(profile->GetVideoAdViews());
  // The period's count, saved at once: the limit must hold across a restart.
  const int32_t count = profile->GetPeriodCount();
  if (count < std::numeric_limits<int32_t>::max()) profile->SetPeriodCount(count + 1, true);
}

void OfferwallService::GiveVideoTicket() {
  ++counts_.ticketVideos;
  if (!GameData::AddEnergy(1)) {
    Log::Warning("Offer wall: the video's unit was not given");
    return;
  }
  EventJournal::Instance().CountVideo();
  EventRecorder::Instance().AddTicketVideos(1);
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
}

bool OfferwallService::RequestGrants() { return RemoteGrants::Instance().Request(); }

void OfferwallService::Raise(engine::Event<int>& event, int type, const char* name) {
  // Each handler on its own: one that throws does not keep the others from their answer.
  for (const auto& handler : event.GetInvocationList()) {
    if (!handler.target_alive()) continue;
    try {
      handler(type);
    } catch (const std::exception& e) {
      Log::ErrorFormat("Offer wall: a {0} handler failed: {1}", std::string(name), std::string(e.what()));
    } catch (...) {
      Log::ErrorFormat("Offer wall: a {0} handler failed", std::string(name));
    }
  }
}

}  // namespace riposte
