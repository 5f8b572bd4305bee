// The news window's pictures are read only from plain names in the news folder (the cache's, else
// the data set's), within the size bound, and only when they decode; anything else leaves the
// texture as it was.
#include "ui/windows/news_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_paths.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

class NewsPicturesTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    folder_ = FilePaths::GetCachePath() + std::string(NewsPictures::kFolder);
    std::filesystem::create_directories(folder_);
    png_ = testing::ReadSourceFile("assets/builtin/riposte/ui/common/icons.png");
    texture_ = engine::Object::New<engine::Texture2D>(std::string("news"), 2, 2);
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(texture_);
    DataFilesTest::TearDown();
  }
  void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  bool Untouched() const { return texture_->width() == 2 && texture_->height() == 2 && !texture_->encodedImage(); }

  std::string folder_;
  std::string png_;
  engine::Ref<engine::Texture2D> texture_;
};

TEST_F(NewsPicturesTest, APlainNameInTheNewsFolderLoads) {
  Put(folder_ + "banner.png", png_);
  ASSERT_TRUE(NewsPictures::Load("banner.png", *texture_));
  EXPECT_EQ(texture_->width(), 32);
  EXPECT_EQ(texture_->height(), 32);
  ASSERT_TRUE(texture_->encodedImage());
  EXPECT_EQ(*texture_->encodedImage(), png_);
}

// Before the feed cached anything the data set's copy shows; a cached copy goes first, and the
// data set's folder takes only plain names too.
TEST_F(NewsPicturesTest, WithoutACachedCopyTheDataSetsCopyLoads) {
  const std::string shipped = (resources() / std::string(NewsPictures::kShippedFolder)).string();
  std::filesystem::create_directories(shipped);
  Put(shipped + "welcome.png", png_);
  Put(shipped + "cached.png", png_);
  Put(folder_ + "cached.png", png_.substr(0, 12));
  Put((resources() / "builtin/riposte/outside.png").string(), png_);
  EXPECT_EQ(NewsPictures::ShippedPathOf("welcome.png"), shipped + "welcome.png");
  ASSERT_TRUE(NewsPictures::Load("welcome.png", *texture_));
  EXPECT_EQ(texture_->width(), 32);
  engine::Object::DestroyImmediate(texture_);
  texture_ = engine::Object::New<engine::Texture2D>(std::string("news"), 2, 2);
  // The damaged cached copy is the one read.
  EXPECT_FALSE(NewsPictures::Load("cached.png", *texture_));
  EXPECT_FALSE(NewsPictures::ShippedPathOf("../outside.png"));
  EXPECT_FALSE(NewsPictures::Load("../outside.png", *texture_));
  EXPECT_TRUE(Untouched());
}

TEST_F(NewsPicturesTest, NamesThatLeaveTheFolderOrHideAreRefused) {
  Put(FilePaths::GetCachePath() + "outside.png", png_);
  for (const char* name : {"../outside.png", "sub/banner.png", "..", ".hidden.png", "", "c:banner.png",
                           "a\\b.png", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NewsPictures::PathOf(name));
    EXPECT_FALSE(NewsPictures::Load(name, *texture_));
    EXPECT_TRUE(Untouched());
  }
  EXPECT_FALSE(NewsPictures::IsPlainName(std::string(NewsPictures::kMaxNameBytes + 1, 'a')));
}

TEST_F(NewsPicturesTest, MissingLinkedOversizedAndDamagedPicturesLeaveTheTexture) {
  EXPECT_FALSE(NewsPictures::Load("missing.png", *texture_));
  Put(FilePaths::GetCachePath() + "outside.png", png_);
  std::filesystem::create_symlink(FilePaths::GetCachePath() + "outside.png", folder_ + "linked.png");
  EXPECT_FALSE(NewsPictures::Load("linked.png", *texture_));
  Put(folder_ + "huge.png", png_ + std::string(NewsPictures::kMaxBytes, '\0'));
  EXPECT_FALSE(NewsPictures::Load("huge.png", *texture_));
  Put(folder_ + "damaged.png", png_.substr(0, 12));
  EXPECT_FALSE(NewsPictures::Load("damaged.png", *texture_));
  // A header that claims more than the renderer draws.
  std::string wide = png_;
  wide[16] = '\x7f';
  Put(folder_ + "wide.png", wide);
  EXPECT_FALSE(NewsPictures::Load("wide.png", *texture_));
  std::string empty = png_;
  for (int i = 16; i < 20; ++i) empty[static_cast<size_t>(i)] = '\0';
  Put(folder_ + "empty.png", empty);
  EXPECT_FALSE(NewsPictures::Load("empty.png", *texture_));
  EXPECT_TRUE(Untouched());
}

}  // namespace
}  // namespace riposte
