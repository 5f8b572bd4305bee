#pragma once
// A web form posted to an address: one of two callbacks once the answer is in (success for a
// 2xx status, else the error text), none after Dispose. Posts only http and https addresses
// (the download refuses others, through the error callback). Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace riposte {

class HttpDownload;

class WebForm {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const std::string& error)>;
  using Fields = std::map<std::string, std::string>;

  // A silent server ends the post after this long without new bytes.
  static constexpr float kTimeoutSeconds = 30.0f;

  // Starts the post and returns at once; hold the handle to dispose it.
  static std::shared_ptr<WebForm> Post(std::string address, const Fields& fields, Success onSuccess,
                                       Failure onError, float timeout = kTimeoutSeconds);
  ~WebForm();
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  // Stops the request; neither callback runs afterwards.
  void Dispose();
  bool Running() const { return running_; }

 private:
  WebForm() = default;
  void End(bool success, const std::string& error);

  Success onSuccess_;
  Failure onError_;
  std::shared_ptr<HttpDownload> download_;
  bool running_ = false;
};

}  // namespace riposte
