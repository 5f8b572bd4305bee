// The file writer of a download, fed as the web layer feeds it.
#include <gtest/gtest.h>

#include "device/file_utils.h"
#include "net/internal/file_download.h"
#include "tests/net/net_fixture.h"

namespace riposte::testing {
namespace {

class ProbeWriter : public FileDownloadWriter {
 public:
  using FileDownloadWriter::FileDownloadWriter;
  bool Data(std::span<const std::uint8_t> chunk, int count) { return ReceiveData(chunk, count); }
};

class FileDownloadWriterTest : public NetTest {};

TEST_F(FileDownloadWriterTest, EmptyChunksNeverReachTheFileAndACompleteBodyTakesNoMore) {
  const std::string target = Path("out/data.bin");
  const std::string temp = Path("out/data.bin.download");
  FileUtils::EnsureDirectory(Path("out"));
  FileUtils::SaveText(temp, "leftover");  // opened emptied: nothing old in front of the body
  ProbeWriter writer(nullptr, target, temp);
  std::vector<std::uint8_t> buffer(DownloadSink::kBufferSize, 'a');
  EXPECT_TRUE(writer.Data(buffer, 3));
  EXPECT_TRUE(writer.Data(buffer, 0));   // nothing to write
  EXPECT_FALSE(writer.Data({}, 0));      // no chunk array
  EXPECT_EQ(writer.ReceivedLength(), 3);
  writer.Complete();
  ASSERT_TRUE(writer.IsComplete());
  EXPECT_FALSE(writer.Data(buffer, 2));  // after completion: refused and not counted
  EXPECT_EQ(writer.ReceivedLength(), 3);
  EXPECT_FALSE(writer.IsAborted());
  EXPECT_EQ(Read(target), "aaa");
  EXPECT_FALSE(Exists(temp));
}

}  // namespace
}  // namespace riposte::testing
