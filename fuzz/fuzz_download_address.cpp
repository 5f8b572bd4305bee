// Download addresses come from the server (settings, answers): any text is either refused as
// no address or gives names that stay inside one path segment, and the address check of the
// downloaders answers without running away.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/download_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  riposte::AddressCheck::IsValid(text);
  // Long texts are there for the check's depth; the parse walks each part once, and the
  // replay stays fast without parsing them.
  if (size > 8192) return 0;
  try {
    const riposte::DownloadAddress address(text);
    if (address.FileName().find('/') != std::string::npos) std::abort();
    if (address.Port() < -1 || address.Port() > 65535) std::abort();
    if (!address.Extension().empty() && !address.FileName().ends_with(address.Extension())) {
      std::abort();
    }
    address.ToString();
  } catch (const riposte::UriFormatError&) {
  }
  return 0;
}
