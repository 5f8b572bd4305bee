#pragma once
// The crash-safe save of a signed file: the bytes and their signature are written to two
// temporaries beside their targets and synced, then the data is renamed in, then the
// signature, then the folder is synced. A crash at any point leaves either the old pair or the
// new data with its signature still in its temporary; FinishInterrupted, run before the file is
// read, renames such a matching signature in and removes stale temporaries. So a reader always
// finds the old consistent pair or the new one. A committed save leaves nothing beside the
// pair; a save of the same bytes onto the pair it committed, untouched since, writes nothing.
// A signature whose rename failed stays in its temporary (it matches the data in place) until
// it is renamed in: no later save overwrites it first. Main thread.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace riposte {

enum class SaveStep { WriteData, WriteSignature, RenameData, RenameSignature, SyncFolder };

// What the test hook makes of a step: go on, fail it as a write error would, or stop there as
// if the process had been killed (SaveStopped is thrown and nothing is cleaned up).
enum class StepAction { Continue, Fail, Stop };

class SaveStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SignedSave {
 public:
  using StepHook = std::function<StepAction(const std::string& path, SaveStep step)>;

  // What a finished save leaves beside its pair: nothing, either way (both names stay for the
  // callers that give one).
  enum class Temporaries { Kept, Removed };

  static constexpr std::string_view kTempSuffix = ".tmp";

  // Writes bytes to path and, with the integrity checks on (or force), their signature. On a
  // failure the old files stay as they were, the temporaries are removed, false is returned,
  // error says why and errno holds the cause. Once the data is renamed in, a failure leaves the
  // new data with its signature in the temporary that FinishInterrupted renames in; false is
  // still returned.
  static bool Write(const std::string& path, std::string_view bytes, bool force,
                    std::string* error = nullptr, Temporaries temporaries = Temporaries::Kept);
  // The same with the signature given (already computed over bytes); an empty one writes no
  // signature.
  static bool WritePair(const std::string& path, std::string_view bytes, std::string_view signature,
                        std::string* error = nullptr, Temporaries temporaries = Temporaries::Kept);
  // The same with the signature asked for once, right after the data's temporary is written and
  // synced, so that it can be made meanwhile; an empty answer writes no signature.
  static bool WritePair(const std::string& path, std::string_view bytes,
                        const std::function<std::string()>& signature,
                        std::string* error = nullptr, Temporaries temporaries = Temporaries::Kept);
  // Completes or rolls back a save of path that a crash interrupted. Cheap when nothing is
  // beside the pair (two failed stats); LocalStorage's checks run it before they read. A data
  // file longer than max_bytes (what its reader takes) is not read: its save is rolled back, as
  // the reader would refuse it anyway.
  static constexpr std::uintmax_t kMaxFinishedBytes = std::uintmax_t{32} << 20;
  // Returns the errno of a rename that could not put a matching signature in (it stays in its
  // temporary), else 0.
  static int FinishInterrupted(const std::string& path,
                               std::uintmax_t max_bytes = kMaxFinishedBytes);

  static std::string TempPath(std::string_view path);

  // Why a save of the pair at path could not be written now, or empty: its folder cannot be
  // reached (a link on the way), made or written, or a folder stands at one of its names.
  static std::string WriteProblem(const std::string& path);
  // Asked before each step of every save (continue, fail or stop there): the tests' faults.
  // The game sets none, and every step goes ahead.
  // Static: no object owns the saves; storage, profile, settings and documents write statically.
  static inline StepHook stepHook;
};

}  // namespace riposte
