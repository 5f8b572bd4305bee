/*
 * Turns the ad plug-in's process-wide events into the load and show callbacks of one placement.
 * Request asks for an ad, an answer of the same format fills ad_ or reports a failure, and Show
 * hands the held ad over, which empties the placement. The plug-in's start and finish events then
 * raise Opened and Closed with key_, taken from the latest accepted Request or the latest Show.
 * StartSdk stands apart from this path: it records the credentials and starts the plug-in.
 */
#include "services/mediation_placements.h"

#include <fmt/format.h>

#include "foundation/log.h"
#include "net/callbacks.h"
#include "platform/native/ad_plugin.h"

namespace riposte {

namespace {

using Plugin = native::AdPlugin;

// Made on first use and empty until StartSdk. The interstitial has a record of its own, so
// resetting one leaves the other.
MediationPlacement::Credentials& VideoCredentials() {
  static MediationPlacement::Credentials credentials;
  return credentials;
}

MediationPlacement::Credentials& InterstitialCredentials() {
  static MediationPlacement::Credentials credentials;
  return credentials;
}

}  // namespace

// The delegates capture this and are kept as members, so the destructor can remove the very ones
// added here.
MediationPlacement::MediationPlacement(int format)
    : format_(format),
      available_([this](const native::MediationAd& ad) { OnAdAvailable(ad); }),
      not_available_([this](int f) { OnAdNotAvailable(f); }),
      request_failed_([this](const std::string& error) { OnRequestFailed(error); }),
      started_([this](const native::MediationAd& ad) { OnAdStarted(ad); }),
      finished_([this](const native::MediationResult& result) { OnAdFinished(result); }) {
  Plugin::AdAvailable().Add(available_);
  Plugin::AdNotAvailable().Add(not_available_);
  Plugin::RequestFailed().Add(request_failed_);
  Plugin::AdStarted().Add(started_);
  Plugin::AdFinished().Add(finished_);
}

MediationPlacement::~MediationPlacement() {
  Plugin::AdAvailable().Remove(available_);
  Plugin::AdNotAvailable().Remove(not_available_);
  Plugin::RequestFailed().Remove(request_failed_);
  Plugin::AdStarted().Remove(started_);
  Plugin::AdFinished().Remove(finished_);
}

void MediationPlacement::Start(Credentials& stored, std::string_view appId, std::string_view token,
                               std::string_view userId, const char* setting) {
  stored = Credentials{std::string(appId), std::string(token), std::string(userId)};
  if (setting) Plugin::SetSetting(setting, true);
  // The plug-in takes the user id before the token, unlike the record above; all three are string
  // views, so a swap would compile.
  Plugin::Start(appId, userId, token);
  Plugin::SendUserData(MediationVideoPlacement::kUserDataKey, true);
}

void MediationPlacement::Request(int key) {
  if (requesting_) return;
  requesting_ = true;
  key_ = key;
  Plugin::RequestAd(format_);
}

void MediationPlacement::Show(int key) {
  key_ = key;
  if (!ad_) {
    Callbacks::SafeInvoke(ShowFailed, key);
    return;
  }
  // The ad leaves the placement before the plug-in is called, so a second Show cannot reuse it.
  // The reset is needed because a moved-from optional still has a value.
  const native::MediationAd ad = std::move(*ad_);
  ad_.reset();
  // Set before ShowAd, since OnAdFinished drops a finish that finds it false.
  showing_ = true;
  Plugin::ShowAd(ad);
}

void MediationPlacement::OnAdAvailable(const native::MediationAd& ad) {
  Log::Info(fmt::format("Ads: an ad of format {} is available", ad.format));
  if (ad.format != format_) return;
  // State first, callback last: a Loaded listener may show the ad at once or request another.
  ad_ = ad;
  requesting_ = false;
  Callbacks::SafeInvoke(Loaded, key_);
}

void MediationPlacement::OnAdNotAvailable(int format) {
  Log::Info(fmt::format("Ads: no ad of format {}", format));
  if (format != format_) return;
  ad_.reset();
  requesting_ = false;
  Callbacks::SafeInvoke(LoadFailed, key_);
}

void MediationPlacement::OnRequestFailed(const std::string& error) {
  // The error names no format: it may be either placement's, but not one that asked nothing.
  if (!requesting_) return;
  // Unlike the no-ad answer, an error keeps an ad that is already held.
  requesting_ = false;
  Log::Info("Ads: the request failed: " + error);
  Callbacks::SafeInvoke(LoadFailed, key_);
}

void MediationPlacement::OnAdStarted(const native::MediationAd& ad) {
  if (ad.format != format_) return;
  ad_.reset();
  Callbacks::SafeInvoke(Opened, key_);
}

void MediationPlacement::OnAdFinished(const native::MediationResult& result) {
  // Only the end of an ad this placement showed closes it: a repeated end gives nothing twice.
  if (result.format != format_ || !showing_) return;
  // Cleared before Closed, so a listener can show again. Closed is raised whatever the status,
  // which is only logged.
  showing_ = false;
  Log::Info(fmt::format("Ads: the ad finished ({}): {}", native::MediationMessage::StatusName(result.status),
                        result.message));
  Callbacks::SafeInvoke(Closed, key_);
}

MediationVideoPlacement::MediationVideoPlacement()
    : MediationPlacement(native::kRewardedVideoFormat),
      error_text_([](const std::string& text) { Log::Error("Ads: " + text); }) {
  Plugin::ErrorText().Add(error_text_);
}

MediationVideoPlacement::~MediationVideoPlacement() { Plugin::ErrorText().Remove(error_text_); }

void MediationVideoPlacement::StartSdk(std::string_view appId, std::string_view token, std::string_view userId) {
  Start(VideoCredentials(), appId, token, userId, kStartSetting);
}

const MediationPlacement::Credentials& MediationVideoPlacement::Started() { return VideoCredentials(); }

// Forgets the record only; the plug-in itself is not stopped.
void MediationVideoPlacement::ResetForTests() { VideoCredentials() = Credentials(); }

void MediationInterstitialPlacement::StartSdk(std::string_view appId, std::string_view token,
                                              std::string_view userId) {
  Start(InterstitialCredentials(), appId, token, userId, nullptr);
}

const MediationPlacement::Credentials& MediationInterstitialPlacement::Started() { return InterstitialCredentials(); }

void MediationInterstitialPlacement::ResetForTests() { InterstitialCredentials() = Credentials(); }

}  // namespace riposte
