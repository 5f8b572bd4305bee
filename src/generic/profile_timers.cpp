/*
 * Keeps the list of named deadlines in step with their elements in the save tree and fires the due
 * ones. Timers enter through Add, which keeps names unique by removing the older holder first.
 * While ExpireUpTo walks the list, removal only empties slots, because the walk goes by index and
 * scripts may add or remove timers under it. The empty slots are dropped when the walk ends.
 */
#include "generic/profile_timers.h"

#include <charconv>
#include <utility>


namespace riposte {
namespace {

// The whole text must be a number that fits: "12x", a leading space or an overflow gives 0.
std::int64_t ReadInt64(const char* text) {
  std::string_view s(text);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

}  // namespace

ProfileTimerEntry::ProfileTimerEntry(pugi::xml_node element) : element_(element) {
  pugi::xml_attribute name = element_.attribute(kNameAttribute);
  if (!name) element_.append_attribute(kNameAttribute).set_value("");
  pugi::xml_attribute deadline = element_.attribute(kDeadlineAttribute);
  if (!deadline) deadline = element_.append_attribute(kDeadlineAttribute);
  if (deadline.value()[0] == '\0') deadline.set_value("0");
  name_ = element_.attribute(kNameAttribute).value();
  deadline_ = ReadInt64(deadline.value());
}

ProfileTimerEntry::ProfileTimerEntry(pugi::xml_node parent, std::string name, std::int64_t deadline)
    : name_(std::move(name)), deadline_(deadline) {
  element_ = parent.append_child(kElement);
  // The argument has been moved from by now, so the member is read.
  element_.append_attribute(kNameAttribute).set_value(name_.c_str());
  element_.append_attribute(kDeadlineAttribute).set_value(std::to_string(deadline_).c_str());
}

ProfileTimers::ProfileTimers(pugi::xml_node element, std::shared_ptr<GameState> state)
    : state_(std::move(state)), element_(element) {
  // When names repeat, the last element wins. The one removed is an earlier sibling, so child
  // stays valid for next_sibling.
  for (pugi::xml_node child = element_.first_child(); child; child = child.next_sibling()) {
    // A comment or text in the saved element must not make the profile unreadable.
    if (child.type() == pugi::node_element) AddFromElement(child);
  }
}

void ProfileTimers::AddFromElement(pugi::xml_node element) {
  Add(std::make_shared<ProfileTimer>(element));
}

// The new element is appended before Add removes an older timer of that name. Remove goes by
// pointer, not by name, so only the old element is taken out.
void ProfileTimers::AddNew(std::string name, std::int64_t deadline) {
  Add(std::make_shared<ProfileTimer>(element_, std::move(name), deadline));
}

void ProfileTimers::Add(std::shared_ptr<ProfileTimer> timer) {
  if (!timer) return;
  if (auto old = FindByName(timer->name())) Remove(old);
  timers_.push_back(std::move(timer));
}

std::shared_ptr<ProfileTimer> ProfileTimers::FindByName(std::string_view name) const {
  for (const auto& timer : timers_) {
    if (timer && timer->name() == name) return timer;
  }
  return nullptr;
}

void ProfileTimers::Remove(const std::shared_ptr<ProfileTimer>& timer) {
  if (!timer) return;
  for (auto& slot : timers_) {
    if (slot == timer) {
      slot = nullptr;
      if (pugi::xml_node e = timer->element()) {
        // Removal frees the node, so the timer's handle must be cleared right after it or
        // element() would refer to freed memory.
        e.parent().remove_child(e);
        timer->DetachElement();  // the node is freed with its removal
      }
      break;
    }
  }
  Compact();
}

void ProfileTimers::RemoveByName(std::string_view name) {
  Remove(FindByName(name));
}

void ProfileTimers::Compact() {
  if (suspended_) return;
  std::erase(timers_, nullptr);
}

void ProfileTimers::ExpireUpTo(std::int64_t now) {
  // Also when a script throws: the list compacts again afterwards.
  struct Resume {
    ProfileTimers& timers;
    ~Resume() {
      timers.suspended_ = false;
      timers.Compact();
    }
  };
  suspended_ = true;
  Resume resume{*this};
  // The length is read again for every index: timers added by the scripts run in this pass.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // This copy keeps the timer alive if its own script removes it and empties the slot. With now
    // = 100, deadline 100 expires and 101 stays.
    std::shared_ptr<ProfileTimer> timer = timers_[i];
    if (!timer || timer->deadline() > now) continue;
    Expire(*timer);
    timers_[i] = nullptr;
  }
}

void ProfileTimers::Expire(const ProfileTimer& timer) {
  if (state_) {
    // The name is set before the trigger, and the scripts run before the next timer overwrites it.
    state_->SetCurrentTimerName(timer.name());
    if (state_->FireTrigger(kTimerTrigger)) state_->RunPendingScripts();
  }
  // Does nothing during the walk, so the index in ExpireUpTo still points at this timer's slot.
  Compact();
}

void ProfileTimers::ResetElement() {
  pugi::xml_node parent = element_.parent();
  // Copied because the name's storage goes away with the element.
  const std::string name = element_.name();
  for (const auto& timer : timers_) {
    if (timer) timer->DetachElement();
  }
  parent.remove_child(element_);
  element_ = parent.append_child(name.c_str());
}

}  // namespace riposte
