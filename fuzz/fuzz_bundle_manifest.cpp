// The bundle manifest is a file in the device's cache (it may be damaged). Whatever it holds,
// the reader refuses it or gives a manifest that writes and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "device/bundle_manifest.h"

using namespace riposte;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<BundleManifest> manifest;
  try {
    manifest = BundleManifest::FromJson(text);
  } catch (const std::exception&) {
    return 0;
  }
  if (!manifest) return 0;
  for (const auto& [key, asset] : manifest->assets()) {
    if (!manifest->FindAsset(key)) __builtin_trap();
  }
  for (const auto& [name, bundle] : manifest->bundles()) {
    if (manifest->FindBundle(name) != &bundle) __builtin_trap();
    manifest->GetBundlePath(name);
  }
  manifest->GetDependencies();
  manifest->Describe();
  const std::string saved = manifest->ToJson();
  auto again = BundleManifest::FromJson(saved);
  if (!again || again->ToJson() != saved) __builtin_trap();
  return 0;
}
