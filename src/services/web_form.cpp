/*
 * Ties one HttpDownload to a pair of callbacks. Post builds the form and starts the download;
 * afterwards either End runs the matching callback or Dispose silences both. running_ keeps End
 * from acting twice or after Dispose.
 */
#include "services/web_form.h"

#include <exception>
#include <utility>

#include "foundation/log.h"
#include "net/http_download.h"

namespace riposte {

std::shared_ptr<WebForm> WebForm::Post(std::string address, const Fields& fields, Success onSuccess,
                                       Failure onError, float timeout) {
  std::shared_ptr<WebForm> form(new WebForm());
  form->onSuccess_ = std::move(onSuccess);
  form->onError_ = std::move(onError);
  form->running_ = true;
  auto download = std::make_shared<HttpDownload>(timeout);
  // The form owns the download, whose handlers get only a weak pointer back: a strong one would
  // make a cycle, and dropping the last handle would no longer end the post.
  std::weak_ptr<WebForm> weak = form;
  download->AddOnComplete(HttpDownload::Handler([weak](HttpDownload&) {
    if (auto self = weak.lock()) self->End(true, {});
  }));
  download->AddOnError(HttpDownload::Handler([weak](HttpDownload& d) {
    if (auto self = weak.lock()) self->End(false, d.Error());
  }));
  form->download_ = download;
  download->PostForm(std::move(address), fields, false);
  return form;
}

WebForm::~WebForm() { Dispose(); }

void WebForm::Dispose() {
  onSuccess_ = nullptr;
  onError_ = nullptr;
  running_ = false;
  if (auto download = std::exchange(download_, nullptr)) {
    // Callbacks go first, so that releasing the download cannot call back into this form.
    download->ClearCallbacks();
    download->Release(false);
  }
}

void WebForm::End(bool success, const std::string& error) {
  if (!running_) return;
  running_ = false;
  // The callbacks may drop the last handle: keep them and this object to the end of the call.
  Success onSuccess = std::exchange(onSuccess_, nullptr);
  Failure onError = std::exchange(onError_, nullptr);
  try {
    if (success) {
      if (onSuccess) onSuccess();
    } else if (onError) {
      onError(error);
    }
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

}  // namespace riposte
