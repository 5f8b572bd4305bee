// Drives the decoder's fuzz entry with mutations of valid encodings of every type, so that the
// sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <random>

#include "protocol/protocol_serializer.h"
#include "record_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace riposte::protocol {
namespace {

TEST(DecodeFuzzTest, MutatedEncodingsNeverCrashTheDecoder) {
  std::mt19937_64 rng(7);
  const auto types = ProtocolSerializer::TypeKeys();
  for (int round = 0; round < 20000; ++round) {
    const std::size_t key = rng() % types.size();
    Bytes input{static_cast<std::uint8_t>(key)};
    if (!types[key]->is_enum()) {
      auto record = static_cast<const MessageDescriptor*>(types[key])->New();
      testing::FillRandom(*record, rng, 2);
      const Bytes body = ProtocolSerializer::Serialize(*record);
      input.insert(input.end(), body.begin(), body.end());
    }
    const int mutations = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < mutations; ++i) {
      const std::size_t at = 1 + (input.size() > 1 ? rng() % (input.size() - 1) : 0);
      switch (rng() % 4) {
        case 0:
          if (at < input.size()) input[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
          break;
        case 1:
          input.resize(at);
          break;
        case 2:
          input.insert(input.begin() + static_cast<long>(std::min(at, input.size())),
                       static_cast<std::uint8_t>(rng()));
          break;
        default:
          if (at < input.size()) input[at] = static_cast<std::uint8_t>(rng());
          break;
      }
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
}

}  // namespace
}  // namespace riposte::protocol
