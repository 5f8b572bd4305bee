/*
 * Builds HTTP form bodies and runs one web request per downloader object. A form collects fields
 * in order and turns them into bytes and a matching Content-Type header, switching from
 * URL-encoded to multipart as soon as binary data is added. Each downloader constructor creates
 * its request, finishes configuring it and then sends it, so later calls poll or read that shared
 * request. Body readers answer empty until the request is done, and the engine objects made from
 * the body also need an empty error text.
 */
#include "platform/web/www.h"

#include "platform/engine/media_probe.h"

#include <random>
#include <string_view>

namespace engine {

namespace {

void Append(std::vector<std::uint8_t>& out, std::string_view s) {
  out.insert(out.end(), s.begin(), s.end());
}

// Quotes in a name would end the quoted parameter early.
std::string QuoteSafe(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '"')
      out += "%22";
    else
      out += c;
  }
  return out;
}

// Two names count as the same when neither sorts before the other, so this follows the ordering
// HeaderNameLess defines and not plain string equality.
bool SameHeaderName(std::string_view a, std::string_view b) {
  return !HeaderNameLess{}(a, b) && !HeaderNameLess{}(b, a);
}

}  // namespace

// --- form

WWWForm::WWWForm() {
  ChooseBoundary();
}

// Const because data() may need a new boundary while encoding; boundary_ is mutable for that. Each
// thread seeds its own generator once, so threads share no generator state.
void WWWForm::ChooseBoundary() const {
  static constexpr std::string_view kChars =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 rng{std::random_device{}()};
  // The distribution includes both ends, hence size minus one: 62 characters give indexes 0 to 61.
  std::uniform_int_distribution<size_t> pick(0, kChars.size() - 1);
  boundary_.clear();
  for (int i = 0; i < 40; ++i) boundary_ += kChars[pick(rng)];
}

void WWWForm::AddField(std::string fieldName, std::string value) {
  fields_.push_back({std::move(fieldName), std::move(value), {}, {}, false});
}

void WWWForm::AddField(std::string fieldName, int i) {
  AddField(std::move(fieldName), std::to_string(i));
}

void WWWForm::AddBinaryData(std::string fieldName, std::vector<std::uint8_t> contents,
                            std::string fileName, std::string mimeType) {
  // The default name is built here, before fieldName is moved into the list below: field "save"
  // becomes "save.dat".
  if (fileName.empty()) fileName = fieldName + ".dat";
  if (mimeType.empty()) mimeType = "application/octet-stream";
  fields_.push_back({std::move(fieldName), std::string(contents.begin(), contents.end()),
                     std::move(fileName), std::move(mimeType), true});
  // Nothing sets this back, so one binary field keeps the whole form multipart, earlier text
  // fields included.
  contains_files_ = true;
}

std::map<std::string, std::string> WWWForm::headers() const {
  if (!contains_files_) return {{"Content-Type", "application/x-www-form-urlencoded"}};
  // Without this call the header could name a boundary that a later data() replaces because a
  // value contains it. Once settled, the boundary stays the same on further calls until a new
  // field clashes with it.
  data();  // settles the boundary
  return {{"Content-Type", "multipart/form-data; boundary=" + boundary_}};
}

std::vector<std::uint8_t> WWWForm::data() const {
  std::vector<std::uint8_t> out;
  // Text fields only: a=1 and b=2 give "a=1&b=2", with names and values escaped separately so that
  // a literal & or = cannot split a field. A form without fields gives an empty body.
  if (!contains_files_) {
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (i) out.push_back('&');
      Append(out, UnityWebRequest::EscapeURL(fields_[i].name));
      out.push_back('=');
      Append(out, UnityWebRequest::EscapeURL(fields_[i].value));
    }
    return out;
  }
  // The boundary must not occur inside any part.
  for (bool clash = true; clash;) {
    clash = false;
    for (const auto& f : fields_)
      if (f.value.find(boundary_) != std::string::npos) clash = true;
    // A new boundary has to be tested against every value again, so the loop ends only after a
    // full pass without a clash.
    if (clash) ChooseBoundary();
  }
  for (const auto& f : fields_) {
    Append(out, "--" + boundary_ + "\r\n");
    if (f.is_file) {
      Append(out, "Content-Disposition: form-data; name=\"" + QuoteSafe(f.name) +
                      "\"; filename=\"" + QuoteSafe(f.file_name) + "\"\r\n");
      Append(out, "Content-Type: " + f.mime_type + "\r\n\r\n");
    } else {
      Append(out, "Content-Type: text/plain; charset=\"utf-8\"\r\n");
      Append(out, "Content-Disposition: form-data; name=\"" + QuoteSafe(f.name) + "\"\r\n\r\n");
    }
    // The value goes in as it is, unescaped, because the reader finds its end by the CRLF and
    // boundary that follow.
    Append(out, f.value);
    Append(out, "\r\n");
  }
  // The two extra dashes after the boundary mark the end of the whole body, not the start of
  // another part.
  Append(out, "--" + boundary_ + "--\r\n");
  return out;
}

// --- WWW

WWW::WWW(std::string url) : url_(std::move(url)) {
  request_ = UnityWebRequest::Get(url_);
  Start();
}

WWW::WWW(std::string url, const WWWForm& form) : url_(std::move(url)) {
  request_ = UnityWebRequest::Post(url_, form);
  Start();
}

WWW::WWW(std::string url, std::vector<std::uint8_t> postData)
    : WWW(std::move(url), std::move(postData), {}) {}

WWW::WWW(std::string url, std::vector<std::uint8_t> postData,
         std::map<std::string, std::string> headers)
    : url_(std::move(url)) {
  // The handler is kept in a local as well as in the request, so the header loop can still replace
  // its content type before sending.
  auto upload = std::make_shared<UploadHandlerRaw>(std::move(postData));
  upload->set_contentType("application/x-www-form-urlencoded");
  request_ = UnityWebRequest::Create(url_, std::string(UnityWebRequest::kHttpVerbPOST),
                                     std::make_shared<DownloadHandlerBuffer>(), upload);
  for (auto& [name, value] : headers) {
    // The content type belongs to the upload handler. A caller's value replaces the default there
    // and is not also set as a request header.
    if (SameHeaderName(name, "Content-Type"))
      upload->set_contentType(value);
    else
      request_->SetRequestHeader(name, value);
  }
  Start();
}

WWW::~WWW() {
  // Dropping the object ends its transfer, even if someone else still holds the pointer from
  // request().
  if (request_) request_->Abort();
}

void WWW::Start() {
  request_->SendWebRequest();
}

bool WWW::isDone() const {
  return request_->isDone();
}

void WWW::set_maxBodyBytes(std::size_t bytes) {
  // The limit lives in the buffering download handler; with another handler, or none, the cast
  // gives null and the call does nothing.
  if (auto buffer = std::dynamic_pointer_cast<DownloadHandlerBuffer>(request_->downloadHandler())) {
    buffer->set_maxBytes(bytes);
  }
}

std::string WWW::error() const {
  if (!request_->isDone()) return {};
  // Tested before the network error: going over the limit also fails the request, and this text
  // tells the caller the real cause.
  if (auto buffer = std::dynamic_pointer_cast<DownloadHandlerBuffer>(request_->downloadHandler());
      buffer && buffer->exceeded()) {
    return "Body longer than " + std::to_string(buffer->maxBytes()) + " bytes";
  }
  if (request_->isNetworkError()) return request_->error();
  if (request_->isHttpError()) {
    long code = request_->responseCode();
    auto reason = HttpStatusText(code);
    // Joins the code and its reason, as in "404 Not Found"; a code without a known reason still
    // gives a non-empty text, which the callers here take as failure.
    return std::to_string(code) + " " +
           (reason.empty() ? std::string("Unknown HTTP Error") : reason);
  }
  return {};
}

std::string WWW::text() const {
  if (!request_->isDone() || !request_->downloadHandler()) return {};
  return request_->downloadHandler()->text();
}

std::vector<std::uint8_t> WWW::bytes() const {
  if (!request_->isDone() || !request_->downloadHandler()) return {};
  return request_->downloadHandler()->data();
}

int WWW::bytesDownloaded() const {
  return static_cast<int>(request_->downloadedBytes());
}

float WWW::progress() const {
  return request_->downloadProgress();
}

float WWW::uploadProgress() const {
  return request_->uploadProgress();
}

HeaderMap WWW::responseHeaders() const {
  HeaderMap out = request_->GetResponseHeaders();
  // Added to the copy, so the request's own headers stay unchanged. Before a status line has
  // arrived there is no STATUS entry.
  if (!request_->statusLine().empty()) out["STATUS"] = request_->statusLine();
  return out;
}

Ref<Texture2D> WWW::texture() const {
  if (!isDone() || !error().empty()) return nullptr;
  auto body = bytes();
  auto size = media::ProbeImage(body).value_or(media::ImageSize{8, 8});
  return Object::New<Texture2D>(std::string(), size.width, size.height);
}

Ref<AudioClip> WWW::GetAudioClip(bool, bool) const {
  if (!isDone() || !error().empty()) return nullptr;
  auto body = bytes();
  auto format = media::ProbeAudio(body).value_or(media::AudioFormat{0, 1, 44100});
  // Named after the file, as a clip loaded from disk would be.
  std::string_view path = url_;
  // Query and fragment go first, since they may hold slashes or dots themselves:
  // "sounds/hit.wav?v=1.2" becomes "sounds/hit.wav", then "hit.wav", then "hit". A dot in first
  // place is kept, so ".wav" stays ".wav".
  path = path.substr(0, path.find_first_of("?#"));
  std::string name(path.substr(path.find_last_of('/') + 1));
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return AudioClip::Create(std::move(name), format.samples, format.channels, format.frequency);
}

Ref<AssetBundle> WWW::assetBundle() {
  if (!isDone() || !error().empty()) return nullptr;
  if (!bundle_loaded_) {
    // Set before loading, so a failed load is remembered too: later calls answer the same null
    // without trying the body again.
    bundle_loaded_ = true;
    bundle_ = AssetBundle::LoadFromMemory(bytes());
  }
  return bundle_;
}

void WWW::Dispose() {
  request_->Dispose();
}

bool WWW::WaitBlocking(double max_seconds) {
  return request_->WaitBlocking(max_seconds);
}

}  // namespace engine
