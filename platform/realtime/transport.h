#pragma once
// The kit's transport over TCP: length-prefixed frames, each one parameter object (the envelope)
// whose "k" entry says what it carries. Shared by the client and the loopback test server.
//
//   frame    = u32 big-endian body length, body (ParamObject binary form)
//   envelope = { k: FrameKind, ... the entries of that kind, see below }
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/fd.h"
#include "platform/realtime/param_object.h"

namespace engine::realtime::wire {

enum class FrameKind : std::int32_t {
  Handshake = 1,          // client hello
  HandshakeOk = 2,        // t: session token
  Login = 3,              // u: user, w: password, z: zone, p: parameters
  LoginOk = 4,            // u: user, p: parameters
  LoginError = 5,         // e: message, c: code
  Extension = 6,          // c: command, p: parameters
  ExtensionResponse = 7,  // c: command, p: parameters
  Logout = 8,
  RoomJoin = 9,
  RoomJoinError = 10,  // e: message
  Bye = 11,            // r: why the other side closes
};

namespace key {
inline constexpr char kKind[] = "k";
inline constexpr char kToken[] = "t";
inline constexpr char kUser[] = "u";
inline constexpr char kPassword[] = "w";
inline constexpr char kZone[] = "z";
inline constexpr char kParams[] = "p";
inline constexpr char kCommand[] = "c";
inline constexpr char kError[] = "e";
inline constexpr char kCode[] = "n";
inline constexpr char kReason[] = "r";
}  // namespace key

// Larger frames are refused as a transport error. The game's largest messages (lists of clans,
// members or raid results) are tens of kilobytes; the cap leaves a wide margin while keeping
// what a decoder may build from one frame small.
inline constexpr std::size_t kMaxFrameSize = 1024 * 1024;

ParamObject Envelope(FrameKind kind);
FrameKind KindOf(const ParamObject& envelope);
std::vector<std::uint8_t> EncodeFrame(const ParamObject& envelope);

// Collects received bytes and cuts them into envelopes.
class FrameReader {
 public:
  void Feed(std::span<const std::uint8_t> bytes);
  // The next complete envelope, or null while the frame is incomplete. Throws ParamFormatError.
  std::shared_ptr<ParamObject> Next();
  // The body size of the frame Next last returned.
  std::size_t LastFrameSize() const { return last_size_; }
  // The bytes fed and not yet taken by Next.
  std::size_t Buffered() const { return buffer_.size() - start_; }
  // The body size the next frame announces; none before its length has come.
  std::optional<std::size_t> AnnouncedSize() const;

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  std::size_t last_size_ = 0;
};


// The transport's descriptors (also named wire::Fd).
using engine::Fd;

// Wakes a poll() of another thread.
class WakePipe {
 public:
  WakePipe();
  void Wake();
  void Drain();
  int fd() const { return read_.get(); }

 private:
  Fd read_;
  Fd write_;
};

void SetNonBlocking(int fd);
std::string ErrnoText(int error);

}  // namespace engine::realtime::wire
