#pragma once
// One placement of the offer-wall kit (platform/native/offerwall_kit.h), by name. It is
// unavailable until a request brings content and again once its content is dismissed; a
// request while the kit is not connected connects again and fails at once. The kit's
// placement events reach every placement of the same name. Main thread.
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/native/offerwall_kit.h"
#include "services/ad_placement.h"

namespace riposte {

class OfferwallPlacement : public IAdPlacement {
 public:
  // The two kit settings applied before connecting.
  static constexpr const char* kPluginSetting = "plugin";
  static constexpr const char* kPluginValue = "riposte";
  static constexpr const char* kDebugSwitch = "content_logging";

  explicit OfferwallPlacement(std::string name);
  ~OfferwallPlacement() override;
  OfferwallPlacement(const OfferwallPlacement&) = delete;
  OfferwallPlacement& operator=(const OfferwallPlacement&) = delete;

  // Shared by every placement: the user id given to the kit once it connects, and the kit key
  // a lost connection is retried with.
  static void SetUserId(std::string id);
  static void Connect(const std::string& key);
  static void OnConnected();
  static void ResetForTests();

  bool IsReady() override;
  void Show(int key) override;
  void Request(int key) override;
  void OnApplicationPause(bool paused);

  const std::string& Name() const { return name_; }
  int Key() const { return key_; }

 private:
  bool Mine(const native::OfferwallKit::Placement& placement) const { return placement.Name() == name_; }
  void OnRequestSuccess(const native::OfferwallKit::Placement& placement);
  void OnRequestFailure(const native::OfferwallKit::Placement& placement, const std::string& error);
  void OnContentShow(const native::OfferwallKit::Placement& placement);
  void OnContentDismiss(const native::OfferwallKit::Placement& placement);

  int key_ = 0;
  std::shared_ptr<native::OfferwallKit::Placement> placement_;
  std::string name_;
  bool available_ = false;

  engine::Delegate<void(bool)> pause_;
  engine::Delegate<void(const native::OfferwallKit::Placement&)> request_success_;
  engine::Delegate<void(const native::OfferwallKit::Placement&, const std::string&)> request_failure_;
  engine::Delegate<void(const native::OfferwallKit::Placement&)> content_show_;
  engine::Delegate<void(const native::OfferwallKit::Placement&)> content_dismiss_;
};

}  // namespace riposte
