#pragma once
// Named deadlines (whole Unix seconds) kept in the player profile, so that scripted content can
// start something later: the game state's clock step expires the timers that are due, each one
// firing the script trigger for timers once with its name in the script context.
//
// The list mirrors one element of the profile's save tree, one child element per timer. An
// expired timer leaves the list but keeps its element until something removes it by name, so a
// timer the scripts do not remove is read again, and expires again, with the next profile load.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// One named deadline and its child element in the save tree (a timed entry of the profile).
class ProfileTimerEntry {
 public:
  static constexpr const char* kElement = "Timer";
  static constexpr const char* kNameAttribute = "name";
  static constexpr const char* kDeadlineAttribute = "deadline";

  // From an existing element: a missing or empty name becomes the empty text and a missing or
  // empty deadline 0 (both written back); an unreadable deadline reads as 0.
  explicit ProfileTimerEntry(pugi::xml_node element);
  // A new timer, appended as a child element of `parent`.
  ProfileTimerEntry(pugi::xml_node parent, std::string name, std::int64_t deadline);

  const std::string& name() const { return name_; }
  std::int64_t deadline() const { return deadline_; }
  // Null once the element has left the save tree.
  pugi::xml_node element() const { return element_; }
  void DetachElement() { element_ = pugi::xml_node(); }
  // The same under the names of the save-tree records (the setters do not write back).
  const std::string& GetName() const { return name_; }
  std::int64_t GetValue() const { return deadline_; }
  pugi::xml_node GetElement() const { return element_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetValue(std::int64_t value) { deadline_ = value; }
  void SetElement(pugi::xml_node element) { element_ = element; }

 private:
  std::string name_;
  std::int64_t deadline_ = 0;
  pugi::xml_node element_;
};

using ProfileTimer = ProfileTimerEntry;

class ProfileTimers {
 public:
  // The script trigger a due timer fires.
  static constexpr int kTimerTrigger = 24;

  // What expiry needs of the game state (the profile layer's).
  class GameState {
   public:
    virtual ~GameState() = default;
    // The script context's current timer name, read by the stages the trigger starts.
    virtual void SetCurrentTimerName(const std::string& name) = 0;
    // Queues the stages of the trigger; true when one was queued.
    virtual bool FireTrigger(int kind) = 0;
    virtual void RunPendingScripts() = 0;
  };
  // Reads each child element as a timer, in order (other nodes are skipped). A due timer fires
  // its trigger through `state`; none: it fires nothing.
  explicit ProfileTimers(pugi::xml_node element, std::shared_ptr<GameState> state = nullptr);

  pugi::xml_node Element() const { return element_; }
  void set_Element(pugi::xml_node element) { element_ = element; }

  void AddFromElement(pugi::xml_node element);
  // A new timer with its own child element under the timers element.
  void AddNew(std::string name, std::int64_t deadline);
  // A timer under a name that is present replaces it (the old element leaves the save tree).
  void Add(std::shared_ptr<ProfileTimer> timer);

  std::shared_ptr<ProfileTimer> FindByName(std::string_view name) const;
  // Empties the slot of this very timer and removes its element; absent timers change nothing.
  void Remove(const std::shared_ptr<ProfileTimer>& timer);
  void RemoveByName(std::string_view name);
  // Drops empty slots, keeping the order, unless an expiry walk is running.
  void Compact();

  // Expires every timer with deadline <= now, in list order; timers added meanwhile are
  // visited in the same pass.
  void ExpireUpTo(std::int64_t now);

  // A fresh empty element of the same name under the same parent takes the old one's place;
  // the timers stay in the list, their elements gone with the old element.
  void ResetElement();

  // The slots, empty ones included.
  const std::vector<std::shared_ptr<ProfileTimer>>& timers() const { return timers_; }

 private:
  void Expire(const ProfileTimer& timer);

  std::shared_ptr<GameState> state_;
  pugi::xml_node element_;
  std::vector<std::shared_ptr<ProfileTimer>> timers_;
  bool suspended_ = false;
};

}  // namespace riposte
