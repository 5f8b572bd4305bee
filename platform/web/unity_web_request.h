#pragma once
// The engine's web request. Game code holds requests as std::shared_ptr (they are made by the
// static constructors below). The transfer runs on the transport's worker thread; everything the
// game can see (handler callbacks, response fields, completion) changes on the main thread only,
// when the main-thread queue runs in the frame loop or inside WaitBlocking.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/web/download_handler.h"
#include "platform/web/upload_handler.h"
#include "platform/web/web_transport.h"

namespace engine {

class WWWForm;
class UnityWebRequest;

// Header names compare without regard to case.
struct HeaderNameLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};
using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

class UnityWebRequestAsyncOperation : public AsyncOperation {
 public:
  explicit UnityWebRequestAsyncOperation(std::shared_ptr<UnityWebRequest> request)
      : request_(std::move(request)) {}
  const std::shared_ptr<UnityWebRequest>& webRequest() const { return request_; }

 private:
  friend class UnityWebRequest;
  void Report(float progress) { SetProgress(progress); }
  void Finish() { Complete(); }
  std::shared_ptr<UnityWebRequest> request_;
};

class UnityWebRequest : public std::enable_shared_from_this<UnityWebRequest> {
  struct Token {};

 public:
  static constexpr std::string_view kHttpVerbGET = "GET";
  static constexpr std::string_view kHttpVerbHEAD = "HEAD";
  static constexpr std::string_view kHttpVerbPOST = "POST";
  static constexpr std::string_view kHttpVerbPUT = "PUT";
  static constexpr std::string_view kHttpVerbCREATE = "CREATE";
  static constexpr std::string_view kHttpVerbDELETE = "DELETE";

  // The engine's constructors: no handlers unless given.
  static std::shared_ptr<UnityWebRequest> Create(
      std::string url = {}, std::string method = std::string(kHttpVerbGET),
      std::shared_ptr<DownloadHandler> downloadHandler = {},
      std::shared_ptr<UploadHandler> uploadHandler = {});
  // The engine's shorthands; Get, Post and Put come with a buffer download handler.
  static std::shared_ptr<UnityWebRequest> Get(std::string url);
  static std::shared_ptr<UnityWebRequest> Head(std::string url);
  static std::shared_ptr<UnityWebRequest> Delete(std::string url);
  // The text is URL-escaped and sent as application/x-www-form-urlencoded, as the engine does.
  static std::shared_ptr<UnityWebRequest> Post(std::string url, std::string_view postData);
  static std::shared_ptr<UnityWebRequest> Post(std::string url, const WWWForm& formData);
  // Sent as name=value pairs joined by '&', each part URL-escaped, in the map's order.
  static std::shared_ptr<UnityWebRequest> Post(
      std::string url, const std::map<std::string, std::string>& formFields);
  // The body goes as it is.
  static std::shared_ptr<UnityWebRequest> Put(std::string url, std::string_view bodyData);
  static std::shared_ptr<UnityWebRequest> Put(std::string url, std::vector<std::uint8_t> bodyData);

  // The engine's URL escaping: space as '+', lower-case %xx for bytes outside printable ASCII
  // and for @&;:<>=?"'/\!#%+$,{}|^[]`.
  static std::string EscapeURL(std::string_view s);
  static std::string UnEscapeURL(std::string_view s);

  UnityWebRequest(Token, std::string url, std::string method, std::shared_ptr<DownloadHandler> dh,
                  std::shared_ptr<UploadHandler> uh);
  ~UnityWebRequest();
  UnityWebRequest(const UnityWebRequest&) = delete;
  UnityWebRequest& operator=(const UnityWebRequest&) = delete;

  // Settings; they throw std::logic_error once the request is sent.
  const std::string& url() const { return url_; }
  void set_url(std::string url);
  const std::string& method() const { return method_; }
  void set_method(std::string method);
  // Seconds before the transfer fails with "Request timeout"; 0 means none.
  int timeout() const { return timeout_; }
  void set_timeout(int seconds);
  // Redirects followed before "Redirect limit exceeded"; 0 returns the redirect response as it
  // is, -1 follows any number.
  int redirectLimit() const { return redirect_limit_; }
  void set_redirectLimit(int limit);
  const std::shared_ptr<DownloadHandler>& downloadHandler() const { return download_handler_; }
  void set_downloadHandler(std::shared_ptr<DownloadHandler> handler);
  const std::shared_ptr<UploadHandler>& uploadHandler() const { return upload_handler_; }
  void set_uploadHandler(std::shared_ptr<UploadHandler> handler);
  bool disposeDownloadHandlerOnDispose() const { return dispose_download_; }
  void set_disposeDownloadHandlerOnDispose(bool v) { dispose_download_ = v; }
  bool disposeUploadHandlerOnDispose() const { return dispose_upload_; }
  void set_disposeUploadHandlerOnDispose(bool v) { dispose_upload_ = v; }
  // Throws std::invalid_argument for headers the transport sets itself (Host, Content-Length …).
  void SetRequestHeader(std::string name, std::string value);
  std::string GetRequestHeader(std::string_view name) const;
  bool isModifiable() const { return state_ == State::Created; }

  // Starts the transfer. Throws std::logic_error when called twice. With internet reachability
  // off, a network address fails at once (the operation is already done on return).
  std::shared_ptr<UnityWebRequestAsyncOperation> SendWebRequest();
  // Ends a running transfer at once: done, network error "Request aborted"; no handler
  // callback comes after it. Nothing happens before the request is sent or after it is done.
  void Abort();
  // Aborts a running transfer and disposes the handlers (as the two flags say).
  void Dispose();
  // For the few places that wait without frames: delivers this request's callbacks on the calling
  // (main) thread until it is done or `max_seconds` of real time have passed. Answers isDone().
  bool WaitBlocking(double max_seconds);

  // Results (main thread).
  bool isDone() const { return state_ == State::Done; }
  // The transfer failed below HTTP: no answer, broken answer, time-out, abort, no network.
  bool isNetworkError() const { return network_error_; }
  // An answer arrived whole with a status of 400 or more.
  bool isHttpError() const { return !network_error_ && response_code_ >= 400; }
  // The final status (0 before an answer; 200 for a local file read).
  long responseCode() const { return response_code_; }
  // Empty while no error: the network error's text or "HTTP/1.1 <code> <reason>".
  const std::string& error() const { return error_; }
  // Body bytes handed to the download handler so far.
  std::uint64_t downloadedBytes() const { return downloaded_bytes_; }
  std::uint64_t uploadedBytes() const;
  // -1 before sending; the handler's progress while running; 1 once done (a script handler
  // always answers for itself).
  float downloadProgress() const;
  float uploadProgress() const;
  std::string GetResponseHeader(std::string_view name) const;
  const HeaderMap& GetResponseHeaders() const { return response_headers_; }
  // The final status line as received, e.g. "HTTP/1.1 200 OK".
  const std::string& statusLine() const { return status_line_; }

 private:
  enum class State { Created, Sent, Done };
  void RequireModifiable(const char* what) const;
  void Deliver();
  void ApplyHead(const WebResponseHead& head);
  bool FeedHandler(const std::string& data);
  void Finish(const WebTransferResult& result);
  void Fail(WebTransferError error);
  void CompleteOperation();
  void ReportProgress();

  std::string url_;
  std::string method_;
  int timeout_ = 0;
  int redirect_limit_ = 32;
  bool dispose_download_ = true;
  bool dispose_upload_ = true;
  HeaderList request_headers_;
  std::shared_ptr<DownloadHandler> download_handler_;
  std::shared_ptr<UploadHandler> upload_handler_;

  State state_ = State::Created;
  bool delivering_ = false;
  bool network_error_ = false;
  long response_code_ = 0;
  std::string error_;
  std::string status_line_;
  HeaderMap response_headers_;
  int64_t content_length_ = -1;
  std::uint64_t downloaded_bytes_ = 0;
  std::uint64_t uploaded_final_ = 0;
  std::shared_ptr<WebTransfer> transfer_;
  std::weak_ptr<UnityWebRequestAsyncOperation> operation_;
};

// The engine's texts for network errors and HTTP statuses.
std::string WebErrorText(WebTransferError error);
std::string HttpStatusText(long code);  // "Not Found"; empty for a code it does not know

}  // namespace engine
