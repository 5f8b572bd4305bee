#include "net/http_download.h"

#include <fmt/format.h>

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "net/callbacks.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/web/download_handler.h"
#include "platform/web/upload_handler.h"

namespace riposte {

namespace {

bool Is2xx(long code) {
  return code >= 200 && code <= 299;
}

}  // namespace

HttpDownload::HttpDownload(float timeout) : timeout_(timeout) {}

HttpDownload::~HttpDownload() = default;

void HttpDownload::Get(std::string url, bool checkUrl) {
  check_url_ = checkUrl;
  Send(engine::UnityWebRequest::Get(std::move(url)));
}

void HttpDownload::PostText(std::string url, std::string body, bool checkUrl) {
  check_url_ = checkUrl;
  Send(engine::UnityWebRequest::Post(std::move(url), std::string_view(body)));
}

void HttpDownload::PostJson(std::string url, std::string body, bool checkUrl) {
  check_url_ = checkUrl;
  auto upload = std::make_shared<engine::UploadHandlerRaw>(std::vector<std::uint8_t>(body.begin(), body.end()));
  upload->set_contentType("application/json");
  Send(engine::UnityWebRequest::Create(std::move(url), std::string(engine::UnityWebRequest::kHttpVerbPOST),
                                       std::make_shared<engine::DownloadHandlerBuffer>(), std::move(upload)));
}

void HttpDownload::PostForm(std::string url, const std::map<std::string, std::string>& fields,
                            bool checkUrl) {
  check_url_ = checkUrl;
  Send(engine::UnityWebRequest::Post(std::move(url), fields));
}

void HttpDownload::Send(std::shared_ptr<engine::UnityWebRequest> request) {
  url_text_ = request->url();
  setup_error_.clear();
  try {
    address_ = std::make_shared<const DownloadAddress>(url_text_);
  } catch (const std::exception&) {
    address_ = nullptr;  // refused in Begin
  }
  try {
    sink_ = CreateSink(address_);
  } catch (const std::exception& e) {
    sink_ = nullptr;
    setup_error_ = e.what();
  }
  last_change_time_ = engine::Time::realtimeSinceStartup();
  request_ = std::move(request);
  if (sink_) {
    sink_->SetMaxBytes(max_bytes_);
    request_->set_downloadHandler(sink_);
  }
  StopRoutine();
  routine_ = JobRunner::Instance()->Add(DownloadPolling::Run(shared_from_this()), false);
}

void HttpDownload::StopRoutine() {
  if (!routine_) return;
  auto routine = std::move(routine_);
  routine_ = engine::Routine();
  if (auto runner = JobRunner::Instance()) runner->Remove(routine);
}

void HttpDownload::Begin() {
  Log(std::string(kStartText) + Url());
  const bool refused = !address_ || !address_->IsWebAddress() || !sink_ ||
                       (check_url_ && !AddressCheck::IsValid(Url()));
  if (refused) {
    rejected_ = true;
    OnFailure(true);
    return;
  }
  request_->SendWebRequest();
}

void HttpDownload::Poll() {
  const int32_t bytes = DownloadedBytes();
  const float now = engine::Time::realtimeSinceStartup();
  if (bytes == last_bytes_) {
    timed_out_ = now - last_change_time_ >= timeout_;
  } else {
    last_bytes_ = bytes;
    last_change_time_ = now;
  }
  NotifyProgress();
}

bool HttpDownload::IsDone() {
  if (!request_) return false;
  if (request_->isDone()) return true;
  return HasError();
}

bool HttpDownload::HasError() const {
  if (rejected_) return true;
  if (sink_ && sink_->IsOverLimit()) return true;
  if (!request_) return false;
  if (request_->isNetworkError()) return true;
  if (timed_out_) return true;
  if (Is2xx(request_->responseCode())) return false;
  return request_->isDone();
}

bool HttpDownload::IsSuccess() {
  return IsDone() && !HasError();
}

std::string HttpDownload::Url() const {
  return address_ ? address_->OriginalString() : url_text_;
}

std::string HttpDownload::Error() const {
  if (rejected_) return setup_error_.empty() ? std::string(kRejectedText) : setup_error_;
  if (timed_out_) return std::string(kTimeoutText);
  if (sink_ && sink_->IsOverLimit()) return std::string(kTooLargeText);
  if (!request_) return {};
  if (Is2xx(request_->responseCode())) return request_->error();
  return fmt::format("{}{}{}{}", kStatusText, request_->responseCode(), kSeparator,
                     request_->error());
}

std::vector<std::uint8_t> HttpDownload::Data() const {
  return sink_ ? sink_->data() : std::vector<std::uint8_t>();
}

std::string HttpDownload::Text() const {
  return sink_ ? sink_->text() : std::string();
}

int32_t HttpDownload::ExpectedBytes() const {
  return sink_ ? sink_->ExpectedLength() : 0;
}

int32_t HttpDownload::DownloadedBytes() const {
  return sink_ ? sink_->ReceivedLength() : 0;
}

float HttpDownload::Progress() const {
  const int32_t expected = ExpectedBytes();
  if (expected <= 0) return 0.0f;
  return static_cast<float>(DownloadedBytes()) / static_cast<float>(expected);
}

void HttpDownload::ClearCallbacks() {
  on_complete_.Clear();
  on_error_.Clear();
}

void HttpDownload::ResetState() {
  sink_released_ = false;
  timed_out_ = false;
  last_change_time_ = 0.0f;
  last_bytes_ = 0;
}

void HttpDownload::Log(std::string_view message) {
  riposte::Log::Info(message);
}

void HttpDownload::Finish() {
  if (IsSuccess()) {
    OnSuccess();
  } else {
    OnFailure(false);
  }
  Release(false);
}

void HttpDownload::Release(bool notifyFailure) {
  // The loop may hold the last other reference; stay alive to the end of this call.
  auto self = shared_from_this();
  if (notifyFailure) OnFailure(false);
  if (!sink_released_) {
    if (sink_) sink_->Abort();
    sink_released_ = true;
    user_data_.reset();
  }
  StopRoutine();
  ResetState();
}

void HttpDownload::OnSuccess() {
  Log(std::string(kSuccessText) + Url());
  Callbacks::SafeInvoke(on_complete_, *this);
  ClearCallbacks();
}

void HttpDownload::OnFailure(bool asError) {
  const std::string message = fmt::format("{}{}{}{}", kFailureText, Url(), kSeparator, Error());
  if (asError) {
    engine::Debug::LogError(message);
  } else {
    Log(message);
  }
  Callbacks::SafeInvoke(on_error_, *this);
  ClearCallbacks();
}

void HttpDownload::NotifyProgress() {
  Callbacks::SafeInvoke(on_progress_, *this);
}

std::shared_ptr<DownloadSink> HttpDownload::CreateSink(
    std::shared_ptr<const DownloadAddress> address) {
  return std::make_shared<MemoryDownloadSink>(std::move(address));
}

std::shared_ptr<HttpDownload> HttpDownload::CreateMemory(std::string url, Handler completed,
                                                         Handler failed, Handler progress,
                                                         std::any tag, bool checkUrl,
                                                         float timeout) {
  return Start(std::make_shared<HttpDownload>(timeout), std::move(url), std::move(completed),
               std::move(failed), std::move(progress), std::move(tag), checkUrl);
}

std::shared_ptr<HttpDownload> HttpDownload::Start(std::shared_ptr<HttpDownload> download,
                                                  std::string url, Handler completed,
                                                  Handler failed, Handler progress, std::any tag,
                                                  bool checkUrl) {
  download->AddOnComplete(std::move(completed));
  download->AddOnError(std::move(failed));
  download->AddOnProgress(std::move(progress));
  download->SetUserData(std::move(tag));
  download->Get(std::move(url), checkUrl);
  return download;
}

}  // namespace riposte
