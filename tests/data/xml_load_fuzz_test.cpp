// Drives the data-file fuzz entry with mutations of real documents and of their enciphered
// forms, so that the sanitizer build checks it on every run (a libFuzzer build runs the same
// entry open-ended).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/data_cipher.h"
#include "platform/engine/debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace riposte {
namespace {

const char* const kSeeds[] = {
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config version=\"1.2.3\">\n  <!-- switches -->\n"
    "  <switch name=\"a\" value=\"true\"/>\n  <list min=\"1\" max=\"5\">text &amp; more</list>\n"
    "</config>",
    "<r a='1' b=\"x&quot;y\"><![CDATA[raw <data>]]><e/>tail<f>\xC3\xA9</f></r>",
    "<r>\n<a>x<b/>y</a>\r\n<c v=\"&#10;&#13;&#9;\">&lt;&gt;</c><?pi data?></r>",
    "<!DOCTYPE r><r/>",
    "<r><t>line&#13;&#10;next&#13;</t><u a=\"&#13;\">&#x41;</u></r>",
};

TEST(XmlLoadFuzzTest, MutatedDocumentsNeverBreakTheLoadPath) {
  engine::LogCapture quiet;  // thousands of refused documents log their errors
  std::mt19937 rng(20240611);
  std::vector<std::string> seeds(std::begin(kSeeds), std::end(kSeeds));
  for (const char* s : kSeeds) seeds.push_back(*DataCipher::EncryptWithDataKey(s));
  int runs = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string input = seeds[rng() % seeds.size()];
    const int mutations = static_cast<int>(rng() % 4);
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      const size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0:
          input[at] = static_cast<char>(input[at] ^ (1 << (rng() % 8)));
          break;
        case 1:
          input.erase(at, 1 + rng() % 3);
          break;
        case 2:
          input.insert(at, 1, "<>&\"'/=!?[]-\n x#;13\r"[rng() % 20]);
          break;
        default:
          input.insert(at, input.substr(rng() % input.size(), rng() % 8));
          break;
      }
    }
    std::string bytes(1, static_cast<char>(rng() % 8));
    bytes += input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++runs;
    if (round % 500 == 0) quiet.Clear();
  }
  EXPECT_EQ(runs, 4000);
}

}  // namespace
}  // namespace riposte
