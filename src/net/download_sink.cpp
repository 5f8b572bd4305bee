#include "net/download_sink.h"

#include <algorithm>

namespace riposte {

DownloadSink::DownloadSink(std::shared_ptr<const DownloadAddress> url)
    : engine::DownloadHandlerScript(std::vector<std::uint8_t>(kBufferSize)), url_(std::move(url)) {}

std::string DownloadSink::Url() const {
  return url_ ? url_->OriginalString() : std::string();
}

void DownloadSink::ReceiveContentLength(int contentLength) {
  expected_ = contentLength;
  OnContentLength(contentLength);
}

bool DownloadSink::ReceiveData(std::span<const std::uint8_t> data, int dataLength) {
  // A missing or zero-length chunk array, or any chunk once aborted or complete, is refused:
  // a complete body is closed and takes nothing more.
  if (data.empty() || aborted_ || completed_) return false;
  // A chunk of no bytes has nothing to write.
  if (dataLength <= 0) return true;
  if (max_bytes_ > 0 && static_cast<std::size_t>(received_) + static_cast<std::size_t>(dataLength) > max_bytes_) {
    over_limit_ = true;
    Abort();
    return false;
  }
  OnData(data, received_, dataLength);
  received_ += dataLength;
  return true;
}

void DownloadSink::Complete() {
  if (aborted_) return;  // an aborted body is never complete
  expected_ = received_;
  completed_ = true;
  OnCompleted();
}

float DownloadSink::GetProgress() const {
  if (expected_ <= 0) return 0.0f;
  return static_cast<float>(received_) / static_cast<float>(expected_);
}

void MemoryDownloadSink::OnData(std::span<const std::uint8_t> chunk, int32_t, int32_t count) {
  // insert grows the buffer geometrically; reserving the exact size per chunk made a body of
  // N bytes cost N^2.
  const auto n = std::min(chunk.size(), static_cast<size_t>(std::max(count, 0)));
  bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace riposte
