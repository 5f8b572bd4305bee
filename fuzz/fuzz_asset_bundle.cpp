// Asset bundles and the asset files in them come with downloads. The first byte picks the
// reader: a whole bundle archive, or one file asset under one of the suffixes the bundles and
// the resource folder know (descriptors, PNG, WAV, ...), the rest is its bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/asset_bundle.h"
#include "platform/engine/asset_files.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace {

using namespace engine;

// The order is part of the input format: the first byte selects by position, so inserting or
// reordering names changes what saved inputs exercise. Append new names knowing that the modulus
// shifts as well.
constexpr std::string_view kFileNames[] = {
    "a.txt", "a.image.json", "a.png", "a.audio.json", "a.wav",
    "a.font.json", "a.ttf", "a.video.json", "a.mp4"};

// Null means the reader refused the bytes, which is a valid outcome. A clip that was made may hold
// no samples but needs at least one channel and a frequency of at least 1.
void CheckAudio(const Ref<AudioClip>& clip) {
  if (!clip) return;
  if (clip->samples() < 0 || clip->channels() < 1 || clip->frequency() < 1) __builtin_trap();
}

// Tries each type in turn, and an object that is none of the three passes unchecked. A texture
// side of 0 is accepted.
void CheckAsset(const Ref<Object>& obj) {
  if (auto clip = AssetAs<AudioClip>(obj)) CheckAudio(clip);
  if (auto texture = AssetAs<Texture2D>(obj)) {
    if (texture->width() < 0 || texture->height() < 0) __builtin_trap();
  }
  if (auto video = AssetAs<VideoClip>(obj)) {
    // The finite test is needed beside the sign test: NaN < 0 is false, so a NaN length would
    // otherwise pass.
    if (!std::isfinite(video->length()) || video->length() < 0) __builtin_trap();
  }
}

void FuzzBundle(std::span<const std::uint8_t> bytes) {
  Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(bytes);
  if (!bundle) return;
  // Loads every listed asset with its sub-assets, which has to happen before the unload below.
  for (const auto& name : bundle->GetAllAssetNames()) {
    for (const auto& obj : bundle->LoadAssetWithSubAssets<Object>(name)) CheckAsset(obj);
  }
  // The results are dropped; these two calls are made only to run their code on a fuzzed bundle.
  bundle->mainAsset();
  bundle->Contains("a");
  bundle->Unload(true);
  // The handle was not reassigned, yet it must test false once the unload has destroyed the
  // bundle.
  if (bundle) __builtin_trap();
}

void FuzzFile(std::string_view file_name, std::string_view bytes) {
  const std::string name = "fuzz";
  // The kind follows from the file name alone, so bytes of any format reach the reader of the
  // chosen suffix.
  switch (asset_files::Classify(file_name).kind) {
    case asset_files::FileKind::Text:
      Object::DestroyImmediate(asset_files::MakeText(name, std::string(bytes)), true);
      break;
    case asset_files::FileKind::Image:
      if (auto image = asset_files::MakeImage(name, file_name, bytes, file_name)) {
        CheckAsset(image->texture);
        for (auto& sprite : image->sprites) Object::DestroyImmediate(sprite, true);
        Object::DestroyImmediate(image->texture, true);
      }
      break;
    // The braces limit the scope of clip and runtime; without them the later case labels would
    // jump past their initialisation, which does not compile.
    case asset_files::FileKind::Audio: {
      auto clip = asset_files::MakeAudio(name, file_name, bytes, file_name);
      CheckAudio(clip);
      if (clip) Object::DestroyImmediate(clip, true);
      // The same bytes go through a second reader that is given no file name, so audio descriptors
      // reach it as well as WAV data.
      auto runtime = AudioClipData::FromBytes(name, bytes);
      CheckAudio(runtime);
      if (runtime) Object::DestroyImmediate(runtime, true);
      break;
    }
    case asset_files::FileKind::Font:
      if (auto font = asset_files::MakeFont(name, file_name, bytes, file_name)) {
        Object::DestroyImmediate(font, true);
      }
      break;
    case asset_files::FileKind::Video:
      if (auto video = asset_files::MakeVideo(name, file_name, bytes, file_name)) {
        CheckAsset(video);
        Object::DestroyImmediate(video, true);
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr size_t kinds = 1 + std::size(kFileNames);
  // There are ten kinds, the bundle and nine names. A first byte of 250 gives 0, a bundle; 12
  // gives 2, which is kFileNames[1], "a.image.json".
  const size_t pick = data[0] % kinds;
  if (pick == 0) {
    FuzzBundle(std::span(data + 1, size - 1));
  } else {
    // A single-byte input leaves nothing after the pick, so the readers also meet empty contents.
    FuzzFile(kFileNames[pick - 1],
             std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  // Destroyed objects are freed at the end of a frame; there are no frames here.
  detail::World::Get().FlushGraveyard();
  return 0;
}
