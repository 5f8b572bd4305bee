/*
 * Wraps zlib for whole buffers in memory. Both compressors share Deflate, which joins an optional
 * prefix and a body into one stream; both decompressors share ZlibDecompressBytes, which enforces
 * the output cap. The text reader adds byte-order mark handling on top. The cap is the only state
 * kept between calls, and it is atomic, so it can be set while another thread decompresses.
 */
#include "core/system/compression.h"

#include <algorithm>
#include <atomic>
#include <zlib.h>

#include "platform/engine/unicode.h"

namespace riposte {
namespace {

std::atomic<std::size_t>& Cap() {
  static std::atomic<std::size_t> cap{Compression::kDefaultMaxOutput};
  return cap;
}

Compression::Bytes Deflate(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> body) {
  z_stream z{};
  if (deflateInit(&z, Compression::kLevel) != Z_OK) throw CompressionError("zlib: deflate set-up failed");
  // Sized for the worst case of both parts together, because the output buffer is never grown
  // while deflating.
  Compression::Bytes out(deflateBound(&z, static_cast<uLong>(prefix.size() + body.size())) + 16);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  auto feed = [&z](std::span<const std::uint8_t> part, int flush) {
    z.next_in = const_cast<Bytef*>(part.data());
    z.avail_in = static_cast<uInt>(part.size());
    return deflate(&z, flush);
  };
  int rc = feed(prefix, Z_NO_FLUSH);
  // An empty prefix can give Z_BUF_ERROR, which only means that no progress was possible, so the
  // body is still fed. Z_FINISH belongs to the body alone, since it closes the stream.
  if (rc == Z_OK || rc == Z_BUF_ERROR) rc = feed(body, Z_FINISH);
  const std::size_t written = out.size() - z.avail_out;
  // Released before the check below, so the throw doesn't leak zlib's state.
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw CompressionError("zlib: deflate failed");
  out.resize(written);
  return out;
}

}  // namespace

void Compression::SetMaxOutput(std::size_t bytes) { Cap() = bytes; }
std::size_t Compression::MaxOutput() { return Cap(); }

Compression::Bytes Compression::ZlibCompressText(std::string_view text, std::optional<TextEncoding> encoding) {
  static constexpr std::uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
  // No encoding counts as Utf8WithMark: the text A is deflated as EF BB BF 41, while an empty text
  // gets no mark and inflates back to nothing.
  const bool mark = encoding.value_or(TextEncoding::Utf8WithMark) == TextEncoding::Utf8WithMark &&
                    !text.empty();
  std::span<const std::uint8_t> prefix;
  if (mark) prefix = kMark;
  return Deflate(prefix, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Compression::Bytes Compression::ZlibCompressBytes(std::span<const std::uint8_t> bytes) {
  return Deflate({}, bytes);
}

Compression::Bytes Compression::ZlibDecompressBytes(std::span<const std::uint8_t> bytes) {
  // Read once, so a change of the cap during the loop doesn't affect this call.
  const std::size_t cap = MaxOutput();
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw CompressionError("zlib: inflate set-up failed");
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  // Inflated straight into the result, which grows geometrically up to the cap plus one byte
  // (the byte that proves the content is larger than the cap).
  Bytes out(std::min<std::size_t>(std::max<std::size_t>(bytes.size() * 4, 1024), cap + 1));
  std::size_t used = 0;
  std::string error;
  while (true) {
    // An input of 1000 bytes starts with a buffer of 4000, then 8000, 16000 and so on. Only the
    // unused tail is offered to inflate, so earlier output stays in place.
    if (used == out.size()) {
      if (out.size() > cap) {
        error = "zlib: content larger than " + std::to_string(cap) + " bytes";
        break;
      }
      out.resize(std::min<std::size_t>(out.size() * 2, cap + 1));
    }
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(out.size() - used);
    const int rc = inflate(&z, Z_NO_FLUSH);
    used = out.size() - z.avail_out;
    // Content of exactly the cap's size passes; one byte more fails.
    if (used > cap) {
      error = "zlib: content larger than " + std::to_string(cap) + " bytes";
      break;
    }
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK) continue;
    // Output space is left but inflate can't go on, so the input has run out before the end of the
    // stream. Empty input ends up here too.
    if (rc == Z_BUF_ERROR && z.avail_out != 0) {
      error = "zlib: stream ends early";
    } else if (rc == Z_BUF_ERROR) {
      continue;  // the output was full: grow it
    } else {
      error = std::string("zlib: ") + (z.msg ? z.msg : "invalid stream");
    }
    break;
  }
  inflateEnd(&z);
  // Errors are collected in the loop and thrown only here, after inflateEnd has freed the state.
  if (!error.empty()) throw CompressionError(error);
  out.resize(used);
  return out;
}

std::string Compression::ZlibDecompressText(std::span<const std::uint8_t> bytes) {
  const Bytes content = ZlibDecompressBytes(bytes);
  // The common case, plain ASCII after an optional UTF-8 mark, needs no decoding.
  std::size_t start = 0;
  if (content.size() >= 3 && content[0] == 0xEF && content[1] == 0xBB && content[2] == 0xBF) start = 3;
  // A first byte of zero also goes to the decoder, since a big-endian UTF-32 mark starts with 00
  // 00.
  const bool utf16or32 = content.size() >= 2 && ((content[0] == 0xFF && content[1] == 0xFE) ||
                                                 (content[0] == 0xFE && content[1] == 0xFF) ||
                                                 (content[0] == 0 && start == 0));
  if (!utf16or32) {
    bool ascii = true;
    for (std::size_t i = start; i < content.size(); ++i) {
      if (content[i] >= 0x80) {
        ascii = false;
        break;
      }
    }
    // EF BB BF 41 42 returns AB, and empty content returns an empty string.
    if (ascii) return std::string(content.begin() + static_cast<std::ptrdiff_t>(start), content.end());
  }
  // The whole content is passed, mark included, because the mark tells the decoder which encoding
  // to use.
  return engine::unicode::DecodeWithByteOrderMark(content);
}

}  // namespace riposte
