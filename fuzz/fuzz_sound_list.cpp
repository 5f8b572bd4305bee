// A sound list (data files name their sounds and a download may replace them): any file is read
// or skipped, the sounds it names that have no file are skipped, nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/sound_engine.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const auto& folder = riposte::fuzzing::Folder("sounds");
  const auto file = folder / "list.sounds.xml";
  riposte::fuzzing::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  riposte::SoundEngine::ResetForTests();
  riposte::SoundEngine::LoadSoundList(file.string(), folder.string());
  return 0;
}
