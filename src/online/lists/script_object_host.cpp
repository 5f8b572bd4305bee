/*
 * Gathers registry objects under this host's transform and switches them on or off by mark.
 * SyncAll and SyncSingle walk the registry and pass what matches to Host, which takes each object
 * once; SetActive then works on the hosted list alone. Clear empties that list and asks the
 * registry which objects may be destroyed.
 */
#include "online/lists/script_object_host.h"

#include <algorithm>

#include "ui/ui_manager.h"

namespace riposte {

// An object already hosted keeps its first mark; a second call with another mark changes nothing.
// That makes repeated syncs harmless.
void ScriptObjectHost::Host(const engine::Ref<engine::GameObject>& object, Mark mark) {
  if (!object || Hosts(object)) return;
  object->transform()->SetParent(transform(), false);
  object->SetActive(true);
  hosted_.push_back({object, mark});
}

bool ScriptObjectHost::Hosts(const engine::Ref<engine::GameObject>& object) const {
  return std::any_of(hosted_.begin(), hosted_.end(), [&](const Hosted& h) { return h.object == object; });
}

void ScriptObjectHost::Clear() {
  const auto& entries = UiManager::Instance().Objects().Entries();
  for (const auto& hosted : hosted_) {
    if (!hosted.object) continue;
    const bool registered = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.object == hosted.object; });
    // The registry still owns what it lists; a later sync brings it back.
    if (!registered) engine::Object::Destroy(hosted.object);
  }
  hosted_.clear();
}

bool ScriptObjectHost::MarkOf(const std::string& hostName, const std::string& name, Mark& mark) {
  // Something must follow the slash: for host "List", "List/a" passes, while "List", "List/" and
  // "Lists/a" do not.
  if (hostName.empty() || name.size() <= hostName.size() + 1 || name.compare(0, hostName.size(), hostName) != 0 ||
      name[hostName.size()] != '/') {
    return false;
  }
  const std::string rest = name.substr(hostName.size() + 1);
  const auto part = [&rest](const char* word) {
    const std::string w(word);
    return rest.size() > w.size() && rest.compare(0, w.size(), w) == 0 && rest[w.size()] == '/';
  };
  // The part counts only with its slash: "offline/door" gives kOffline, but "offline" alone or
  // "offline2/door" gives kNeither.
  mark = part(kOfflinePart) ? Mark::kOffline : part(kOnlinePart) ? Mark::kOnline : Mark::kNeither;
  return true;
}

void ScriptObjectHost::SyncAll() {
  const std::string hostName = gameObject()->name();
  for (const auto& entry : UiManager::Instance().Objects().Entries()) {
    Mark mark = Mark::kNeither;
    if (entry.object && MarkOf(hostName, entry.name, mark)) Host(entry.object, mark);
  }
}

void ScriptObjectHost::SyncSingle() {
  const std::string hostName = gameObject()->name();
  for (const auto& entry : UiManager::Instance().Objects().Entries()) {
    if (entry.object && entry.name == hostName) Host(entry.object, Mark::kNeither);
  }
}

void ScriptObjectHost::SetActive(Mark mark, bool on) {
  // Entries whose object is gone are dropped first, so the loop can use each object without a
  // test.
  std::erase_if(hosted_, [](const Hosted& h) { return !h.object; });
  for (const auto& hosted : hosted_) {
    if (hosted.mark == mark) hosted.object->SetActive(on);
  }
}

}  // namespace riposte
