// The data-file loaders beside the XML sources: resource names, built-in video clips and
// textures decoded from image files.
#include "storage/file_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

class FileUtilTest : public testing::DataFilesTest {};

TEST_F(FileUtilTest, ResourceNamesOfPaths) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Leading slashes of both kinds go, then only the last extension: y.tar.gz becomes y.tar. A
  // final dot with nothing after it stays, and so does a dot in a folder's name.
  for (const Case& c : std::vector<Case>{{"/folder/name.ext", "folder/name"},
                                         {"a.", "a."},
                                         {"name", "name"},
                                         {"\\/x/y.tar.gz", "x/y.tar"},
                                         {"dir.d/file", "dir.d/file"}}) {
    EXPECT_EQ(FileUtil::ResourceName(c.path), c.name) << c.path;
  }
}

TEST_F(FileUtilTest, AVideoClipOfTheVideoFolder) {
  // The clip is described by a JSON file; asking for hint.mp4 finds hint.video.json, so the
  // extension asked for does not have to match.
  WriteFile(resources() / "data" / "video" / "hint.video.json",
            R"({"length": 2.5, "frameRate": 30, "width": 640, "height": 360})");
  auto clip = FileUtil::LoadVideoClip("hint.mp4");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->length(), 2.5);
  EXPECT_FALSE(FileUtil::LoadVideoClip("missing"));
}

TEST_F(FileUtilTest, ATextureIsSizedByItsImage) {
  const std::string png = ReadFile(std::string(RIPOSTE_TEST_ASSETS) + "/builtin/riposte/hud/bar_single.png");
  // Stops here if the asset could not be read, since an empty picture would make the later checks
  // fail for the wrong reason.
  ASSERT_FALSE(png.empty());
  WriteFile("picture.png", png);
  auto texture = FileUtil::LoadTexture("picture.png");
  ASSERT_TRUE(texture);
  EXPECT_GT(texture->width(), 2);
  EXPECT_GT(texture->height(), 2);
  ASSERT_TRUE(texture->encodedImage());
  // The texture keeps the file's encoded bytes exactly, not a new encoding of the decoded pixels.
  EXPECT_EQ(*texture->encodedImage(), png) << "screenshots draw the file's image";

  // The content decides, not the .png ending: a file that does not decode gives null, just like
  // one that does not exist.
  WriteFile("not_a_picture.png", "just text");
  EXPECT_FALSE(FileUtil::LoadTexture("not_a_picture.png"));
  EXPECT_FALSE(FileUtil::LoadTexture("missing.png"));
}

}  // namespace
}  // namespace riposte
