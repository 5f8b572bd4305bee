// Drives the language readers' fuzz entry with mutations of the shipped language files, so the
// sanitizer build checks them on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzLanguageFile(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(LanguageFuzzTest, MutatedLanguageFilesNeverCrashTheReaders) {
  engine::LogCapture log;
  // The selector byte: even reads settings, odd a dictionary.
  std::vector<std::string> seeds = {
      std::string(1, '\0') + testing::ReadSourceFile("assets/data/languages.xml"),
      std::string(1, '\1') + testing::ReadSourceFile("assets/data/languages/en.xml"),
      std::string(1, '\1') + "<localization><texts><e key='a'>%b {0}{1}</e><e key='b'>%a%%</e></texts></localization>",
      // A text that refers to itself with inline arguments, and references nested past any bound.
      testing::ReadSourceFile("fuzz/corpus/language_file/self_reference"),
      std::string(1, '\1') + "<localization><texts><text key='a'>%b{%a{%b{x}}}</text><text key='b'>%a{%b}</text></texts></localization>",
  };
  testing::ReplaySeedMutations(testing::FuzzLanguageFile, seeds, 500, 26001);
}

}  // namespace
}  // namespace riposte
