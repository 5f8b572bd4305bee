// Drives the content table readers' fuzz entry with mutations of the built-in content set, so
// that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzContentTables(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(ContentTablesFuzzTest, MutatedTablesNeverCrashTheReaders) {
  engine::LogCapture log;  // the readers log freely here
  std::vector<std::string> seeds;
  for (const auto& file :
       std::filesystem::directory_iterator(testing::SourceRoot() / "assets" / "data" / "content")) {
    seeds.push_back(
        testing::ReadSourceFile("assets/data/content/" + file.path().filename().string()));
  }
  ASSERT_GE(seeds.size(), 10u);
  testing::ReplaySeedMutations(testing::FuzzContentTables, seeds, 1500, 32);
}

}  // namespace
}  // namespace riposte
