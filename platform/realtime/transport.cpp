/*
 * Turns parameter objects into length-prefixed frames and cuts a received byte stream back into
 * them, with small helpers for a poll loop. Bytes enter through Feed in pieces of whatever size
 * the socket gave; Next then takes one frame per call and returns null once the rest is
 * incomplete.
 */
#include "platform/realtime/transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::realtime::wire {

ParamObject Envelope(FrameKind kind) {
  ParamObject envelope;
  envelope.PutInt(key::kKind, static_cast<std::int32_t>(kind));
  return envelope;
}

FrameKind KindOf(const ParamObject& envelope) {
  return static_cast<FrameKind>(envelope.GetInt(key::kKind));
}

std::vector<std::uint8_t> EncodeFrame(const ParamObject& envelope) {
  const std::vector<std::uint8_t> body = envelope.ToBinary();
  std::vector<std::uint8_t> frame;
  frame.reserve(4 + body.size());
  const auto n = static_cast<std::uint32_t>(body.size());
  // Highest byte first, the cast keeping the low eight bits of each shift: a body of 300 bytes is
  // announced as 0, 0, 1, 44.
  for (int shift = 24; shift >= 0; shift -= 8)
    frame.push_back(static_cast<std::uint8_t>(n >> shift));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

void FrameReader::Feed(std::span<const std::uint8_t> bytes) {
  // Drop what was consumed before growing, so the buffer stays near one frame.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > 65536) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<std::size_t> FrameReader::AnnouncedSize() const {
  if (Buffered() < 4) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n = (n << 8) | buffer_[start_ + i];
  return n;
}

std::shared_ptr<ParamObject> FrameReader::Next() {
  const std::size_t available = buffer_.size() - start_;
  if (available < 4) return nullptr;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n = (n << 8) | buffer_[start_ + i];
  // Checked before waiting for the body, so an oversized announcement is refused after four bytes
  // rather than buffered.
  if (n > kMaxFrameSize) throw ParamFormatError("frame too large");
  if (available < 4 + static_cast<std::size_t>(n)) return nullptr;
  auto body = std::span(buffer_).subspan(start_ + 4, n);
  // Advanced before decoding, so a body that fails to decode is already consumed. The span stays
  // valid because buffer_ itself changes only in Feed.
  start_ += 4 + n;
  last_size_ = n;
  return ParamObject::FromBinary(body);
}

WakePipe::WakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  read_.reset(fds[0]);
  write_.reset(fds[1]);
}

void WakePipe::Wake() {
  const char byte = 1;
  // A full pipe already wakes the reader.
  [[maybe_unused]] const ssize_t n = ::write(write_.get(), &byte, 1);
}

void WakePipe::Drain() {
  char buffer[64];
  // Ends when the empty pipe makes the non-blocking read fail; several wakes collapse into one
  // drain.
  while (::read(read_.get(), buffer, sizeof(buffer)) > 0) {
  }
}

void SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

std::string ErrnoText(int error) {
  return std::strerror(error);
}

}  // namespace engine::realtime::wire
