#pragma once
// Download sinks: where the body of one web request goes. A sink is the request's download
// handler; it counts the announced and the received bytes, refuses data once aborted or
// complete, marks itself complete at the end of the content, and hands each event to the hooks of the concrete
// sinks. MemoryDownloadSink keeps the body in memory; the file sink (file_download.h) writes it
// to a temporary file that replaces the target at the end. Main thread (the web layer calls
// handlers there).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/download_address.h"
#include "platform/web/download_handler.h"

namespace riposte {

class DownloadSink : public engine::DownloadHandlerScript {
 public:
  static constexpr size_t kBufferSize = 8192;

  // The address belongs to the download; the sink only reads its text. May be null.
  explicit DownloadSink(std::shared_ptr<const DownloadAddress> url);

  std::string Url() const;
  int32_t ExpectedLength() const { return expected_; }
  int32_t ReceivedLength() const { return received_; }
  bool IsComplete() const { return completed_; }
  bool IsAborted() const { return aborted_; }
  // A body longer than this is refused: the sink aborts at the chunk that would pass it.
  // 0: no bound.
  void SetMaxBytes(std::size_t bytes) { max_bytes_ = bytes; }
  bool IsOverLimit() const { return over_limit_; }

  // Later chunks are refused. Overrides clean up first, then call this.
  virtual void Abort() { aborted_ = true; }
  // The completion step, without waiting for the end of the content.
  virtual void Complete();

 protected:
  virtual void OnContentLength(int32_t length) { (void)length; }
  // `offset` is the chunk's position in the body; the chunk's first `count` bytes are new.
  virtual void OnData(std::span<const std::uint8_t> chunk, int32_t offset, int32_t count) {
    (void)chunk, (void)offset, (void)count;
  }
  virtual void OnCompleted() {}

  bool ReceiveData(std::span<const std::uint8_t> data, int dataLength) override;
  void ReceiveContentLength(int contentLength) override;
  void CompleteContent() override { Complete(); }
  float GetProgress() const override;

 private:
  std::shared_ptr<const DownloadAddress> url_;
  bool completed_ = false;
  int32_t received_ = 0;
  int32_t expected_ = 0;  // 0: unknown
  bool aborted_ = false;
  std::size_t max_bytes_ = 0;
  bool over_limit_ = false;
};

// The names other code uses for the same base.
using DownloadHandlerBase = DownloadSink;

class MemoryDownloadSink : public DownloadSink {
 public:
  explicit MemoryDownloadSink(std::shared_ptr<const DownloadAddress> url)
      : DownloadSink(std::move(url)) {}

 protected:
  void OnData(std::span<const std::uint8_t> chunk, int32_t offset, int32_t count) override;
  std::vector<std::uint8_t> GetData() const override { return bytes_; }
  // Room the body's buffer holds: it grows in steps, not by each chunk.
  std::size_t Reserved() const { return bytes_.capacity(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace riposte
