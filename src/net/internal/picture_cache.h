#pragma once
// The profile pictures of social-network users, fetched one per download step and kept in
// memory by user id for the rest of the process. A cached picture answers during the request;
// otherwise the request waits, in arrival order, and a step (started from Update while none
// runs) fetches the newest. A second request for a waiting id adds its callback: both run.
// Only http and https addresses are fetched; any other, like a failed download, is dropped
// without its callbacks and may be asked for again. Main thread.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/social_user.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace riposte {

class PictureCache : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void(const std::string& id, const engine::Ref<engine::Texture2D>&)>;
  static constexpr const char* kObjectName = "[PictureCache]";
  // A picture larger than this is refused as a failed download.
  static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

  static void Request(const SocialUser& user, Callback callback);
  static engine::Ref<PictureCache> EnsureInstance();
  static engine::Ref<engine::Texture2D> Picture(const std::string& id);
  static std::vector<std::string> PendingIds();

  void Update() override;
  // One download: the newest waiting request.
  engine::Routine DownloadStep();
  engine::Routine LoadNext() { return DownloadStep(); }
  bool busy() const { return busy_; }

  static void ResetForTests();

 private:
  bool busy_ = false;
};

// The name the social code knows it by.
using AvatarLoader = PictureCache;

}  // namespace riposte
