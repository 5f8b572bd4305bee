/*
 * Loads a frames file into shared, constant stored frames and copies ranges of them into a
 * fighter's buffer. The buffer is a pool: count_ tells how many frames are in use and pointCount
 * how many points of each, while the vectors behind them never shrink. Reset or Begin starts a new
 * move, AppendRange adds to it, and Offset and MirrorX then change the copies, so the stored
 * frames stay as read.
 */
#include "content/moves/move_frames.h"

#include <algorithm>
#include <string>

#include "data/config_error.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"
#include "storage/file_util.h"

namespace riposte {

std::shared_ptr<const StoredFrames> FramesReader::LoadFile(const std::string& path) {
  auto bytes = FileUtil::ReadAllBytes(path);
  // Null means missing or empty; a file that is there but does not fit its counts throws below, so
  // a caller has both outcomes to handle.
  if (!bytes || bytes->empty()) {
    Log::Error("Frames file missing or empty: " + path);
    return nullptr;
  }
  try {
    return std::make_shared<const StoredFrames>(Parse(*bytes));
  } catch (const std::out_of_range& e) {
    // A damaged data file: the definitions load fails the way a damaged document does.
    throw ConfigError("Frames file damaged: " + path + " (" + e.what() + ")");
  }
}

void FramesReader::Install() { MoveData::SetFrameLoader(&FramesReader::LoadFile); }

MoveFrame* MoveFrames::GetFrame(int index) {
  if (index < 0 || index >= count_) return nullptr;
  return &frames_[static_cast<std::size_t>(index)];
}

const MoveFrame* MoveFrames::GetFrame(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return &frames_[static_cast<std::size_t>(index)];
}

void MoveFrames::Reset() {
  count_ = 0;
  has_lead_ = false;
}

// Loops must stop at pointCount, not at points.size(): going from 20 points to 15 and back to 20
// keeps 20 points allocated and changes only the count.
void MoveFrames::SizeFrame(MoveFrame& frame, int n) {
  if (frame.pointCount == n) return;
  if (static_cast<int>(frame.points.size()) < n) frame.points.resize(static_cast<std::size_t>(n));
  frame.pointCount = n;
}

void MoveFrames::Begin(int point_count) {
  const int n = std::max(point_count, 0);
  count_ = 2;
  has_lead_ = true;
  while (frames_.size() < 2) {
    MoveFrame frame;
    frame.points.resize(static_cast<std::size_t>(n));
    frame.pointCount = n;
    frames_.push_back(std::move(frame));
  }
  SizeFrame(frames_[0], n);
  SizeFrame(frames_[1], n);
}

void MoveFrames::AppendFrame(const StoredFrame& stored) {
  const int k = static_cast<int>(stored.size());
  count_ += 1;
  if (static_cast<int>(frames_.size()) < count_) {
    MoveFrame frame;
    frame.points.resize(stored.size());
    frame.pointCount = k;
    // Growing the pool can move its frames, so a pointer from GetFrame may no longer be valid
    // after an append.
    frames_.push_back(std::move(frame));
  }
  MoveFrame& frame = frames_[static_cast<std::size_t>(count_ - 1)];
  SizeFrame(frame, k);
  for (int i = 0; i < k; ++i) {
    const engine::Vector3& v = stored[static_cast<std::size_t>(i)];
    frame.points[static_cast<std::size_t>(i)].Set(v.x, v.y, v.z);
  }
}

bool MoveFrames::AppendRange(int first, int last, bool with_lead, const StoredFrames& stored) {
  const int size = static_cast<int>(std::min<std::size_t>(stored.size(), INT32_MAX));
  if (first < 0 || last < 0 || first > last || last >= size) {
    Log::Error("Move frames: range " + std::to_string(first) + ".." + std::to_string(last) +
               " outside the " + std::to_string(size) + " stored frames");
    return false;
  }
  if (with_lead) {
    // With 10 stored frames, first 0 gives lead frame 2, and first 8 gives 9 because 10 is past
    // the end. Only Begin sets has_lead_, so these two copies do not set it.
    const int lead = std::min(size - 1, first + 2);
    AppendFrame(stored[static_cast<std::size_t>(lead)]);
    AppendFrame(stored[static_cast<std::size_t>(lead)]);
  }
  for (int i = first; i <= last; ++i) AppendFrame(stored[static_cast<std::size_t>(i)]);
  return true;
}

void MoveFrames::Offset(float dx, float dy, float dz) {
  for (int f = has_lead_ ? 2 : 0; f < count_; ++f) {
    MoveFrame& frame = frames_[static_cast<std::size_t>(f)];
    for (int i = 0; i < frame.pointCount; ++i) {
      frame.points[static_cast<std::size_t>(i)].AddInPlaceXYZ(dx, dy, dz);
    }
  }
}

void MoveFrames::MirrorX() {
  for (int f = has_lead_ ? 2 : 0; f < count_; ++f) {
    MoveFrame& frame = frames_[static_cast<std::size_t>(f)];
    for (int i = 0; i < frame.pointCount; ++i) {
      Point3& p = frame.points[static_cast<std::size_t>(i)];
      p.x = -p.x;
    }
  }
}

}  // namespace riposte
