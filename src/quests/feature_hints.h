#pragma once
// One-time script runs offered once the tutorial is complete. A hint is a bit of a mask kept in
// the profile; showing it fires trigger 56 with the hint's name in the script variables, and
// the stage written for it marks it shown when done (so an interrupted hint comes again).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace riposte {

class FeatureHints {
 public:
  static constexpr int kTrigger = 56;
  static constexpr int kTutorialComplete = 50;
  static constexpr const char* kServerVariable = "hints";
  static constexpr const char* kFallbackName = "none";

  // What the hints read and write of the profile and the online player. Defaults: the mask is
  // the profile's named value "shownHints", the tutorial state unknown (no hint is offered),
  // the cheat switch on, no server and no tutorial check. Installed as `QuestHosts::featureHints`.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    virtual bool HasProfile();
    virtual std::int32_t GetMask();
    virtual void SetMask(std::int32_t mask);
    virtual int GetTutorialState() { return -1; }
    virtual bool ServerSyncSwitch() { return true; }
    virtual void SendPlayerVariable(const std::string& key, std::int32_t value) { (void)key, (void)value; }
    virtual void RunTutorialCheck() {}
  };

  static bool IsShown(int bit);
  static bool IsShownByName(std::string_view name);
  static void MarkShown(int bit);
  static void MarkShownByName(std::string_view name);
  static void ShowOnce(int bit);
  static int BitOf(std::string_view name);
  static std::string_view NameOf(int bit);
};

}  // namespace riposte
