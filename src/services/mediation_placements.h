#pragma once
// The ads mediation plug-in's two placements (platform/native/ad_plugin.h): the rewarded video
// (ad format 1) and the interstitial (format 2). Each holds at most one received ad; a request
// while another is on its way is ignored, so the running request answers with the key it was
// sent with. Callbacks of another format are left to the other placement; a request error
// carries no format and reaches both while each has a request on its way. Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/native/mediation_message.h"
#include "services/ad_placement.h"

namespace riposte {

class MediationPlacement : public IAdPlacement {
 public:
  ~MediationPlacement() override;
  MediationPlacement(const MediationPlacement&) = delete;
  MediationPlacement& operator=(const MediationPlacement&) = delete;

  bool IsReady() override { return ad_.has_value(); }
  void Show(int key) override;
  void Request(int key) override;

  int Format() const { return format_; }
  int Key() const { return key_; }
  bool IsRequesting() const { return requesting_; }

  // What a start-up was given.
  struct Credentials {
    std::string appId;
    std::string token;
    std::string userId;
  };

 protected:
  explicit MediationPlacement(int format);
  // Stores the three, switches the setting on (when given), starts the plug-in in its
  // builder's order and sends the user-data message.
  static void Start(Credentials& stored, std::string_view appId, std::string_view token, std::string_view userId,
                    const char* setting);

 private:
  void OnAdAvailable(const native::MediationAd& ad);
  void OnAdNotAvailable(int format);
  void OnRequestFailed(const std::string& error);
  void OnAdStarted(const native::MediationAd& ad);
  void OnAdFinished(const native::MediationResult& result);

  int format_;
  int key_ = 0;
  std::optional<native::MediationAd> ad_;
  bool requesting_ = false;
  bool showing_ = false;

  engine::Delegate<void(const native::MediationAd&)> available_;
  engine::Delegate<void(int)> not_available_;
  engine::Delegate<void(const std::string&)> request_failed_;
  engine::Delegate<void(const native::MediationAd&)> started_;
  engine::Delegate<void(const native::MediationResult&)> finished_;
};

class MediationVideoPlacement : public MediationPlacement {
 public:
  // The plug-in setting switched on before the start, and the user-data key sent after it.
  static constexpr const char* kStartSetting = "server_side_rewards";
  static constexpr const char* kUserDataKey = "consent_given";

  MediationVideoPlacement();
  ~MediationVideoPlacement() override;

  static void StartSdk(std::string_view appId, std::string_view token, std::string_view userId);
  static const Credentials& Started();
  static void ResetForTests();

 private:
  engine::Delegate<void(const std::string&)> error_text_;
};

class MediationInterstitialPlacement : public MediationPlacement {
 public:
  MediationInterstitialPlacement() : MediationPlacement(native::kInterstitialFormat) {}

  // As the video's without the setting; the service starts the plug-in through the video's.
  static void StartSdk(std::string_view appId, std::string_view token, std::string_view userId);
  static const Credentials& Started();
  static void ResetForTests();
};

}  // namespace riposte
