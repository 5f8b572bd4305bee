// The frames file parser on any bytes: it either throws the range error or gives frames whose
// points the bytes really held, so a count in the file never allocates more than the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "content/moves/move_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return 0;
  try {
    const riposte::StoredFrames frames = riposte::FramesReader::Parse({data, size});
    std::size_t points = 0;
    for (const auto& frame : frames) points += frame.size();
    if (4 + frames.size() * 5 + points * 12 > size) std::abort();
  } catch (const std::out_of_range&) {
  }
  return 0;
}
