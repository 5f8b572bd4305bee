/*
 * Opens the sample window on a test canvas, lets a few frames pass and checks it in three ways:
 * the state of its widgets, its object tree against a stored text, and a rendered picture that is
 * decoded again. Two environment variables change what is kept: one rewrites the stored tree, the
 * other copies the picture out.
 */
#include "tests/ui/sample_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/render/png_codec.h"
#include "tests/support/golden_picture.h"
#include "platform/render/screen_capture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/source_files.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "ui/pool_manager.h"

namespace riposte {
namespace {

class SampleWindowTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
    // The shipped clan settings' emblem catalogue.
    pugi::xml_document clan;
    // A failed assertion here ends SetUp(), and GoogleTest then skips the test body but still runs
    // TearDown().
    ASSERT_TRUE(clan.load_file((testing::SourceRoot() / "assets" / "data" / "content" / "clan.xml").c_str()));
    GameContent::Service()->SetClanSettings(ContentTableParsers::ParseClanTable(clan.root()));
  }
  void TearDown() override {
    // The settings sit in a shared service, so they are removed to keep them from reaching later
    // tests.
    GameContent::Service()->SetClanSettings(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(SampleWindowTest, TheOpenedWindowReadsAsItsGoldenTreeAndDraws) {
  auto window = SampleWindow::Open(canvasRect());
  ASSERT_TRUE(window);
  // Start() gets its turn in these frames and calls Fill() a second time; the exact child counts
  // below would double if the guard failed.
  Frames(3);
  EXPECT_EQ(window->panels->ChildCount(), SampleWindow::kPanels);
  EXPECT_EQ(window->scroller->GetItemCount(), SampleWindow::kCells);
  EXPECT_GT(window->scroller->CellMap().Count(), 0);
  // The view is 240 high and rows start 44 apart, so about six are visible; the limit leaves room
  // for some beyond the edges.
  EXPECT_LT(window->scroller->CellMap().Count(), 20);  // only the cells near the view exist
  EXPECT_EQ(window->body->GetInlineImages(false).size(), 1u);  // the icon was found
  EXPECT_EQ(window->okButton->GetStyle(), 0);
  EXPECT_EQ(window->cancelButton->GetStyle(), 2);
  EXPECT_EQ(window->emblem->DumpState(),
            "emblem base=emblem_round second=emblem_eagle third=emblem_cross badge=7");
  EXPECT_EQ(window->slots->ChildCount(), SampleWindow::kSlotsFilled);
  ASSERT_TRUE(window->filler->Filler());
  // Two missing slots of 36 and the gap between them: 80.
  EXPECT_FLOAT_EQ(window->filler->Filler()->sizeDelta().x, 2 * SampleWindow::kSlotSize + SampleWindow::kSlotSpacing);
  EXPECT_TRUE(window->pager->nextButton && window->pager->previousButton);
  EXPECT_FALSE(window->gatedList->BlockDrag);
  EXPECT_EQ(window->feed->Rows().size(), 3u);
  EXPECT_EQ(window->badge->GetCount(), SampleWindow::kBadgeCount);
  EXPECT_EQ(window->selector->index, 1);
  EXPECT_EQ(window->info->body->get_Alias(), "^sample_tip_body^");
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);

  const std::string dump = engine::HierarchyDump::DescribeTree(*window->gameObject());
  const std::filesystem::path golden = testing::SourceRoot() / "tests" / "ui" / "golden" / "sample_window_tree.txt";
  // Any value counts, even an empty one. The file is rewritten before the comparison below reads
  // it, so an update run compares the new tree with itself.
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WriteFileAtomic(golden.string(), dump));
  }
  EXPECT_EQ(dump, testing::ReadSourceFile("tests/ui/golden/sample_window_tree.txt"));

  const std::filesystem::path picture = tempDir() / "sample_window.png";
  std::string error;
  ASSERT_TRUE(engine::ScreenCapture::WriteScreenshot(picture.string(), &error)) << error;
  testing::ExpectNoTextOverText("sample_window.png");
  if (const char* keep = std::getenv("RIPOSTE_SAMPLE_PICTURE")) {
    std::filesystem::copy_file(picture, keep, std::filesystem::copy_options::overwrite_existing);
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(decoded) << error;
  const auto& image = *decoded;
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 768);
  // The window's background, its panels, rows and texts give many colours.
  std::set<uint32_t> colours;
  // Samples one pixel in 97, about 8100 of the 786432, at four bytes each. The bound i + 3 keeps
  // the whole pixel inside the buffer, and alpha is left out of the colour.
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 97) {
    colours.insert(static_cast<uint32_t>(image.pixels[i]) << 16 | static_cast<uint32_t>(image.pixels[i + 1]) << 8 |
                   image.pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 5u);
}

}  // namespace
}  // namespace riposte
