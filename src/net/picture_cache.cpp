#include "net/internal/picture_cache.h"

#include <algorithm>
#include <memory>

#include "platform/engine/ascii.h"
#include "platform/engine/game_object.h"
#include "platform/web/www.h"

namespace riposte {

using engine::Ref;

namespace {

struct Pending {
  std::string id;
  SocialUser user;
  std::vector<PictureCache::Callback> callbacks;
};

struct PictureCacheState {
  Ref<PictureCache> instance;
  std::map<std::string, Ref<engine::Texture2D>> pictures;
  std::vector<Pending> pending;  // arrival order
};

PictureCacheState& SharedPictureCacheState() {
  static PictureCacheState state;
  return state;
}

// engine::WWW reads file:// too: a page's address must not reach local files.
bool IsWebAddress(const std::string& url) {
  const std::string lower = engine::ToLowerAscii(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

void Drop(const std::string& id) {
  std::erase_if(SharedPictureCacheState().pending, [&](const Pending& p) { return p.id == id; });
}

}  // namespace

Ref<PictureCache> PictureCache::EnsureInstance() {
  if (!SharedPictureCacheState().instance) {
    auto object = engine::GameObject::Create(kObjectName);
    SharedPictureCacheState().instance = object->AddComponent<PictureCache>();
    engine::Object::DontDestroyOnLoad(object);
  }
  return SharedPictureCacheState().instance;
}

void PictureCache::Request(const SocialUser& user, Callback callback) {
  EnsureInstance();
  const std::string id = user.id().value_or("");
  if (auto it = SharedPictureCacheState().pictures.find(id);
      it != SharedPictureCacheState().pictures.end() && it->second) {
    if (callback) callback(id, it->second);
    return;
  }
  for (Pending& p : SharedPictureCacheState().pending) {
    if (p.id == id) {
      p.callbacks.push_back(std::move(callback));
      return;
    }
  }
  SharedPictureCacheState().pending.push_back({id, user, {std::move(callback)}});
}

Ref<engine::Texture2D> PictureCache::Picture(const std::string& id) {
  auto it = SharedPictureCacheState().pictures.find(id);
  return it == SharedPictureCacheState().pictures.end() ? nullptr : it->second;
}

std::vector<std::string> PictureCache::PendingIds() {
  std::vector<std::string> ids;
  for (const Pending& p : SharedPictureCacheState().pending) ids.push_back(p.id);
  return ids;
}

void PictureCache::Update() {
  if (busy_ || SharedPictureCacheState().pending.empty()) return;
  StartCoroutine(DownloadStep());
}

engine::Routine PictureCache::DownloadStep() {
  busy_ = true;
  if (SharedPictureCacheState().pending.empty()) {
    busy_ = false;
    co_return;
  }
  const std::string id = SharedPictureCacheState().pending.back().id;
  const std::string url = SharedPictureCacheState().pending.back().user.pictureUrl().value_or("");
  if (!IsWebAddress(url)) {
    Drop(id);
    busy_ = false;
    co_return;
  }
  auto download = std::make_shared<engine::WWW>(url);
  download->set_maxBodyBytes(kMaxPictureBytes);
  co_yield download;
  if (download->error().empty()) {
    auto picture = download->texture();
    SharedPictureCacheState().pictures[id] = picture;
    // The callbacks of this id, taken off first: one may ask again.
    std::vector<Callback> callbacks;
    for (Pending& p : SharedPictureCacheState().pending) {
      if (p.id == id) callbacks = std::move(p.callbacks);
    }
    Drop(id);
    busy_ = false;
    for (const Callback& c : callbacks) {
      if (c) c(id, picture);
    }
    co_return;
  }
  Drop(id);
  busy_ = false;
}

void PictureCache::ResetForTests() {
  if (SharedPictureCacheState().instance)
    engine::Object::DestroyImmediate(SharedPictureCacheState().instance->gameObject());
  SharedPictureCacheState() = PictureCacheState();
}

}  // namespace riposte
