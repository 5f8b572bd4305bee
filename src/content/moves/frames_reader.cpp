// The frames file parser on its own, so the fuzz build compiles it with the byte reader only.
#include <string>

#include "content/moves/move_frames.h"
#include "storage/byte_buffer_reader.h"

namespace riposte {

namespace {

constexpr std::int64_t kPointBytes = 3 * 4;
constexpr std::int64_t kFrameHeaderBytes = 1 + 4;

// The reader is dropped on every way out, also when a read throws.
struct ReaderScope {
  ByteBufferReader& reader;
  ~ReaderScope() { reader.Dispose(); }
};

}  // namespace

StoredFrames FramesReader::Parse(std::span<const std::uint8_t> bytes) {
  ByteBufferReader reader(bytes);
  ReaderScope scope{reader};
  const std::int32_t n = reader.ReadInt32();
  if (n < 0 || n > reader.Remaining() / kFrameHeaderBytes) {
    throw FramesFormatError("frames file: frame count " + std::to_string(n) + " does not fit the " +
                            std::to_string(reader.Remaining()) + " bytes left");
  }
  StoredFrames frames(static_cast<std::size_t>(n));
  for (auto& frame : frames) {
    reader.ReadByte();
    const std::int32_t p = reader.ReadInt32();
    if (p < 0 || p > reader.Remaining() / kPointBytes) {
      throw FramesFormatError("frames file: point count " + std::to_string(p) +
                              " does not fit the " + std::to_string(reader.Remaining()) +
                              " bytes left");
    }
    frame.resize(static_cast<std::size_t>(p));
    for (auto& point : frame) {
      const float a = reader.ReadSingle();
      const float b = reader.ReadSingle();
      const float c = reader.ReadSingle();
      point = engine::Vector3{a, -b, c};
    }
  }
  return frames;
}

}  // namespace riposte
