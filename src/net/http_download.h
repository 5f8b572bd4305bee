#pragma once
// One HTTP request through the engine's web requests, driven to its end by the polling loop
// (foundation/download_polling.h) on the job runner: a GET or one of two POSTs, an optional
// address check before anything is sent, an inactivity time-out on the real-time clock, progress
// from the bytes its sink counted, and three callbacks. Exactly one of completion and error is
// called per request; nothing throws to the caller (a callback that throws is logged, and the
// other callbacks still run).
//
// Only http and https addresses are sent; any other address is refused like one the address
// check refuses. Hold downloads as std::shared_ptr: the loop keeps its download alive while it
// runs. Main thread.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/download_polling.h"
#include "net/download_address.h"
#include "net/download_sink.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/web/unity_web_request.h"

namespace riposte {

class HttpDownload : public PolledDownload, public std::enable_shared_from_this<HttpDownload> {
 public:
  using Callback = engine::Event<HttpDownload&>;
  using Handler = Callback::Handler;

  static constexpr std::string_view kStartText = "Download started: ";
  static constexpr std::string_view kSuccessText = "Download finished: ";
  static constexpr std::string_view kFailureText = "Download failed: ";
  static constexpr std::string_view kSeparator = " | ";
  static constexpr std::string_view kRejectedText = "Address refused";
  static constexpr std::string_view kTimeoutText = "No data received within the time-out";
  static constexpr std::string_view kStatusText = "HTTP status ";

  // The loop's wait between polls: 1/60 s of real time.
  static constexpr float kPollSeconds = DownloadPolling::kPollSeconds;

  // A download into `path` (FileDownload); the three handlers are added, the tag stored, and
  // the GET started.
  static std::shared_ptr<HttpDownload> Create(std::string url, std::string path, Handler completed,
                                              Handler failed, Handler progress, std::any tag,
                                              bool checkUrl, float timeout);
  // The same, keeping the body in memory.
  static std::shared_ptr<HttpDownload> CreateMemory(std::string url, Handler completed,
                                                    Handler failed, Handler progress, std::any tag,
                                                    bool checkUrl, float timeout);

  explicit HttpDownload(float timeout);
  ~HttpDownload() override;
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  void AddOnComplete(Handler h) { on_complete_.Add(std::move(h)); }
  void RemoveOnComplete(const Handler& h) { on_complete_.Remove(h); }
  void AddOnError(Handler h) { on_error_.Add(std::move(h)); }
  void RemoveOnError(const Handler& h) { on_error_.Remove(h); }
  void AddOnProgress(Handler h) { on_progress_.Add(std::move(h)); }
  void RemoveOnProgress(const Handler& h) { on_progress_.Remove(h); }
  // Kept for the creator until the sink is released; the download never reads it.
  void SetUserData(std::any data) { user_data_ = std::move(data); }
  const std::any& userData() const { return user_data_; }

  // Bounds the body of the next request; a longer one ends it as failed. 0: no bound.
  void SetMaxBytes(std::size_t bytes) { max_bytes_ = bytes; }
  static constexpr std::string_view kTooLargeText = "The answer is larger than its bound";

  virtual void Get(std::string url, bool checkUrl);

  virtual void PostText(std::string url, std::string body, bool checkUrl);
  // The body as it stands (no form escaping), sent as application/json.
  void PostJson(std::string url, std::string body, bool checkUrl);
  virtual void PostForm(std::string url, const std::map<std::string, std::string>& fields,
                        bool checkUrl);
  // Starts the download of the request: the loop's first step (Begin) runs inside the call.
  void Send(std::shared_ptr<engine::UnityWebRequest> request);

  bool IsDone() override;
  bool HasError() const;
  bool IsSuccess();
  std::string Url() const;
  std::string Error() const;
  std::vector<std::uint8_t> Data() const;
  std::string Text() const;
  int32_t ExpectedBytes() const;
  int32_t DownloadedBytes() const;
  float Progress() const;

  void ClearCallbacks();
  void ResetState();
  static void Log(std::string_view message);

  // The loop's steps.
  void Begin() override;
  // The inactivity time-out, then the progress callback.
  void Poll();
  void CheckStall() override { Poll(); }
  void Finish() override;
  void Release(bool notifyFailure);

  const std::shared_ptr<engine::UnityWebRequest>& request() const { return request_; }
  const std::shared_ptr<DownloadSink>& sink() const { return sink_; }
  bool timedOut() const { return timed_out_; }
  bool rejected() const { return rejected_; }

 protected:
  // What Create and CreateMemory do once the download exists: handlers, tag, then the GET.
  static std::shared_ptr<HttpDownload> Start(std::shared_ptr<HttpDownload> download,
                                             std::string url, Handler completed, Handler failed,
                                             Handler progress, std::any tag, bool checkUrl);
  virtual void OnSuccess();
  virtual void OnFailure(bool asError);
  virtual void NotifyProgress();
  virtual std::shared_ptr<DownloadSink> CreateSink(std::shared_ptr<const DownloadAddress> address);

 private:
  void StopRoutine();

  Callback on_complete_;
  Callback on_error_;
  Callback on_progress_;
  std::any user_data_;
  engine::Routine routine_;
  std::shared_ptr<engine::UnityWebRequest> request_;
  std::shared_ptr<DownloadSink> sink_;
  bool sink_released_ = false;
  bool timed_out_ = false;
  float last_change_time_ = 0.0f;
  float timeout_;
  int32_t last_bytes_ = 0;
  std::shared_ptr<const DownloadAddress> address_;
  std::string url_text_;  // the request's URL, also when it is no valid address
  bool check_url_ = false;
  bool rejected_ = false;
  std::size_t max_bytes_ = 0;
  std::string setup_error_;  // why the download could not be set up (a sink that failed)
};

}  // namespace riposte
