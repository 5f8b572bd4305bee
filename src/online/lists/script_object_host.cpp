#include "online/lists/script_object_host.h"

#include <algorithm>

namespace riposte {

void ScriptObjectHost::Host(const engine::Ref<engine::GameObject>& object, Mark mark) {
  if (!object) return;
  object->transform()->SetParent(transform(), false);
  object->SetActive(true);
  hosted_.push_back({object, mark});
}

void ScriptObjectHost::Clear() {
  for (const auto& hosted : hosted_) {
    if (hosted.object) engine::Object::Destroy(hosted.object);
  }
  hosted_.clear();
}

void ScriptObjectHost::SetActive(Mark mark, bool on) {
  std::erase_if(hosted_, [](const Hosted& h) { return !h.object; });
  for (const auto& hosted : hosted_) {
    if (hosted.mark == mark) hosted.object->SetActive(on);
  }
}

}  // namespace riposte
