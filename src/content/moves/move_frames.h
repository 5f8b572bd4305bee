#pragma once
// The frames of a move. Stored frames come from the move's frames file, one array of points
// per frame in skeleton node order, shared by every move that names the file. MoveFrames is a
// fighter's buffer of the move it plays: pooled frames and points that only grow, so starting a
// move allocates nothing once the pool is large enough. Main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/points.h"
#include "platform/engine/vector3.h"

namespace riposte {

using StoredFrame = std::vector<engine::Vector3>;
using StoredFrames = std::vector<StoredFrame>;

// A frames file that its counts do not fit.
class FramesFormatError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// Frames file: int32 N, then per frame one ignored byte, int32 P and P × (x, y, z) float32;
// y is stored up and read negated.
class FramesReader {
 public:
  // Throws FramesFormatError when N or P is negative or more than the bytes left can hold;
  // nothing is allocated for such counts.
  static StoredFrames Parse(std::span<const std::uint8_t> bytes);
  // The frames of a file, or null after an error naming the path when it is missing or empty.
  // A damaged file throws the configuration error naming it (the definitions load fails).
  static std::shared_ptr<const StoredFrames> LoadFile(const std::string& path);
  // Makes LoadFile the move records' frame loader.
  static void Install();
};

struct MoveFrame {
  std::vector<Point3> points;
  int pointCount = 0;
};

class MoveFrames {
 public:
  MoveFrames() = default;

  int GetCount() const { return count_; }
  bool HasLead() const { return has_lead_; }
  // Null at or past the count (or below 0), whatever the pool holds.
  MoveFrame* GetFrame(int index);
  const MoveFrame* GetFrame(int index) const;
  // Frames in the pool, used or not.
  int GetPoolSize() const { return static_cast<int>(frames_.size()); }

  void Reset();
  // Two lead frames of n points for the move state to write.
  void Begin(int point_count);
  // With the lead flag, stored frame min(size - 1, first + 2) twice; then first..last. Last
  // past the stored frames, first above last or a negative index: error, nothing appended.
  bool AppendRange(int first, int last, bool with_lead, const StoredFrames& stored);
  // Lead frames excepted.
  void Offset(float dx, float dy, float dz);
  void MirrorX();

 private:
  void AppendFrame(const StoredFrame& stored);
  static void SizeFrame(MoveFrame& frame, int n);

  std::vector<MoveFrame> frames_;
  bool has_lead_ = false;
  int count_ = 0;
};

}  // namespace riposte
