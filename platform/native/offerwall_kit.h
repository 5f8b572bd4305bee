#pragma once
// The offer wall's kit: connect by key, the player's user id, placements by name with their
// content (request, the two content tests, show) and the kit's events, each carrying the kit's
// placement. The headless kit never connects: a connect logs that there is no offer wall and
// nothing is raised. A test installs a recording kit (tests/support/ad_kits_fake.h). Main
// thread.
#include <memory>
#include <string>

#include "platform/engine/event.h"

namespace native {

class OfferwallKit {
 public:
  // One placement of the kit, made by name.
  class Placement {
   public:
    explicit Placement(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

   private:
    std::string name_;
  };

  virtual ~OfferwallKit() = default;
  virtual bool IsConnected() { return false; }
  virtual void Connect(const std::string& key);
  virtual void SetTextSetting(const std::string& name, const std::string& value) {
    (void)name;
    (void)value;
  }
  virtual void SetSwitch(const std::string& name, bool on) {
    (void)name;
    (void)on;
  }
  virtual void SetUserId(const std::string& id) { (void)id; }
  virtual std::shared_ptr<Placement> CreatePlacement(const std::string& name) {
    return std::make_shared<Placement>(name);
  }
  virtual void RequestContent(Placement& placement) { (void)placement; }
  // Whether the request brought content, and whether it is ready to show now.
  virtual bool IsContentAvailable(const Placement& placement) {
    (void)placement;
    return false;
  }
  virtual bool IsContentReady(const Placement& placement) {
    (void)placement;
    return false;
  }
  virtual void ShowContent(Placement& placement) { (void)placement; }

  // The kit's events; they outlive any installed kit.
  static engine::Event<>& ConnectSuccess();
  static engine::Event<const Placement&>& RequestSuccess();
  static engine::Event<const Placement&, const std::string&>& RequestFailure();
  static engine::Event<const Placement&>& ContentShow();
  static engine::Event<const Placement&>& ContentDismiss();

  static OfferwallKit& Current();
  // Null puts the headless kit back.
  static void Install(std::shared_ptr<OfferwallKit> kit);
  static void ResetForTests();
};

}  // namespace native
