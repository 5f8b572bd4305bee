#pragma once
// The engine's older downloader and its form, on top of UnityWebRequest. A WWW starts at
// construction; a routine can yield a std::shared_ptr<WWW> and resumes once it is done.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset_bundle.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/web/unity_web_request.h"

namespace engine {

// Fields of a form post, sent in the order they were added: URL-encoded while the form holds
// only text fields, multipart/form-data once it holds binary data.
class WWWForm {
 public:
  WWWForm();
  void AddField(std::string fieldName, std::string value);
  void AddField(std::string fieldName, int i);
  // A file field; without a name it is "<fieldName>.dat", without a type
  // "application/octet-stream".
  void AddBinaryData(std::string fieldName, std::vector<std::uint8_t> contents,
                     std::string fileName = {}, std::string mimeType = {});
  // The Content-Type header the body needs.
  std::map<std::string, std::string> headers() const;
  std::vector<std::uint8_t> data() const;

 private:
  struct Field {
    std::string name;
    std::string value;
    std::string file_name;
    std::string mime_type;
    bool is_file = false;
  };
  void ChooseBoundary() const;
  std::vector<Field> fields_;
  bool contains_files_ = false;
  mutable std::string boundary_;
};

class WWW : public CustomYieldInstruction {
 public:
  // GET.
  explicit WWW(std::string url);
  // POST of the form.
  WWW(std::string url, const WWWForm& form);
  // POST of raw bytes (as application/x-www-form-urlencoded unless a header says otherwise).
  WWW(std::string url, std::vector<std::uint8_t> postData);
  WWW(std::string url, std::vector<std::uint8_t> postData,
      std::map<std::string, std::string> headers);
  ~WWW() override;
  WWW(const WWW&) = delete;
  WWW& operator=(const WWW&) = delete;

  bool keepWaiting() override { return !isDone(); }
  bool isDone() const;
  // Empty on success; otherwise the network error's text or "<code> <reason>" for an HTTP error.
  // A body longer than the limit gives "Body longer than <limit> bytes".
  std::string error() const;
  // Limits the body kept in memory (none until set); set it right after making the request,
  // before frames deliver the body. A longer body stops the transfer and fails the request.
  void set_maxBodyBytes(std::size_t bytes);
  // The body (empty until done).
  std::string text() const;
  std::vector<std::uint8_t> bytes() const;
  int bytesDownloaded() const;
  float progress() const;
  float uploadProgress() const;
  // The response headers, and "STATUS" with the status line.
  HeaderMap responseHeaders() const;
  const std::string& url() const { return url_; }
  // A new texture made from the body: the size of a PNG or JPEG, 8 x 8 for anything else (the
  // engine's stand-in for an unreadable image). Each call makes a new texture, which the caller
  // destroys. Null until done or after an error.
  Ref<Texture2D> texture() const;
  // A new clip made from the body: length, channels and rate of a WAV or Ogg Vorbis file, an
  // empty clip for anything else. Each call makes a new clip. Null until done or after an error.
  Ref<AudioClip> GetAudioClip(bool threeD = true, bool stream = false) const;
  // The asset bundle in the body (asset_bundle.h), loaded at the first call and answered again
  // later. Null until done, after an error, or when the body is no bundle or one of that name is
  // already loaded (the engine's error line then).
  Ref<AssetBundle> assetBundle();
  // Aborts a running transfer and drops the body.
  void Dispose();
  // Waits without frames (see UnityWebRequest::WaitBlocking).
  bool WaitBlocking(double max_seconds);

  // The engine's URL escaping (UnityWebRequest::EscapeURL).
  static std::string EscapeURL(std::string_view s) { return UnityWebRequest::EscapeURL(s); }
  static std::string UnEscapeURL(std::string_view s) { return UnityWebRequest::UnEscapeURL(s); }

  const std::shared_ptr<UnityWebRequest>& request() const { return request_; }

 private:
  void Start();
  std::string url_;
  std::shared_ptr<UnityWebRequest> request_;
  Ref<AssetBundle> bundle_;
  bool bundle_loaded_ = false;
};

}  // namespace engine
