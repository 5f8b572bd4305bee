// Window 16 through its opener: the button row's worked numbers, the queue that a close request
// steps through, the last entry's shop link (and the option that keeps it shut), the picture from
// the cache's news folder or the spinning indicator in its place, the picture's page behind the
// link check; and the window as a player sees it.
#include "screens/windows/news_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/file_paths.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/number_format.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "tests/support/window_host_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/news_pictures.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Opens the news window on lists of made-up entries and follows what leaves it: result events,
// requests to show a screen, and opened page addresses. PageHooks supplies the one host that the
// link check accepts, and the fixture installs it along with a temporary cache folder holding one
// real picture. Screen requests are written down as strings in shops_, so an empty list means no
// shop was asked for. Closing a window that still has queued entries only moves it on, which is
// why some tests close twice.
class PageHooks : public WindowHelpers::Hooks {
 public:
  std::vector<std::string> AllowedHosts() override { return {"riposte.example"}; }
};

// The title goes into both text1 and text2, so it is the same whichever of them is shown. The
// first button is captioned news_more and later ones news_shop.
NewsEntry NewsItem(const std::string& title, int buttons, const std::string& picture = {}) {
  NewsEntry entry;
  entry.text1 = title;
  entry.text2 = title;
  entry.text5 = "news_sale_body";
  entry.imagePath = picture;
  for (int i = 0; i < buttons; ++i) {
    NewsButton button;
    button.captionAlias = i == 0 ? "news_more" : "news_shop";
    entry.buttons.push_back(button);
  }
  return entry;
}

class NewsWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    NewsWindow::RegisterPrefab();
    const std::filesystem::path root = tempDir();
    // The paths must point into the temporary folder before GetCachePath is read, or the picture
    // would be written outside it.
    FilePaths::InitForTests((root / "persistent").string(), (root / "cache").string());
    // File names are appended to this string directly, so it has to end with a separator.
    newsFolder_ = FilePaths::GetCachePath() + std::string(NewsPictures::kFolder);
    std::filesystem::create_directories(newsFolder_);
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before a window looks for it.
    std::ofstream(newsFolder_ + "welcome.png", std::ios::binary)
        << testing::ReadSourceFile("assets/builtin/riposte/news/welcome.png");
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = std::make_shared<PageHooks>(); });
    ScreenManager::Instance().ShowRequested.Add(this, [this](const ScreenState& state) {
      // The pointer form of any_cast gives null for other argument types instead of throwing; such
      // a request is recorded by its screen number alone.
      const auto* args = std::any_cast<ScreenArgs>(&state.args);
      shops_.push_back(engine::FormatInt(state.current) +
                       (args ? ":" + engine::FormatInt(args->screen) + ":" + args->first + "/" + args->second : ""));
    });
  }
  void TearDown() override {
    // The screen manager is shared between tests and the handler captures this fixture, so it has
    // to be removed before the fixture dies.
    ScreenManager::Instance().ShowRequested.RemoveAll(this);
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    WindowHostTest::TearDown();
  }
  engine::Ref<NewsWindow> Open(std::vector<NewsEntry> entries) {
    auto window = engine::RefCast<NewsWindow>(WindowHelpers::ShowWindow16(NewsArgs(std::move(entries))));
    // Two frames pass before the window is returned, so tests read it after it has had time to
    // update.
    Frames(2);
    return window;
  }
  std::string newsFolder_;
  std::vector<std::string> shops_;
};

TEST_F(NewsWindowTest, TheButtonRowSpreadsTheEntrysButtonsOrShowsTheWindowsOwn) {
  // The row is centred on zero. Two buttons stand 546.667 apart, so they start at -273.333; three
  // stand 555 apart and start at -555. With none, the window's own first button is shown instead.
  struct Case {
    int buttons;
    std::vector<float> xs;
  } cases[] = {{0, {}}, {1, {0.0f}}, {2, {-273.333f, 273.333f}}, {3, {-555.0f, 0.0f, 555.0f}}};
  for (const Case& c : cases) {
    auto window = Open({NewsItem("news_sale_title", c.buttons)});
    ASSERT_TRUE(window) << c.buttons;
    EXPECT_EQ(window->firstButton->gameObject()->activeSelf(), c.buttons == 0) << c.buttons;
    EXPECT_FLOAT_EQ(window->firstButton->transform()->localPosition().y, -530.0f);
    const auto& row = window->buttonRow.Buttons();
    ASSERT_EQ(row.size(), c.xs.size()) << c.buttons;
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_NEAR(row[i]->transform()->localPosition().x, c.xs[i], 0.01f) << c.buttons << " " << i;
      EXPECT_FLOAT_EQ(row[i]->transform()->localPosition().y, -530.0f);
    }
    // The list had a single entry, so this really closes the window and the next case starts with
    // a new one.
    window->CloseWithResult(0);
    Frame();
  }
  float startX = 0.0f, spacing = 0.0f;
  // RowFor returns its numbers through the two references. For two buttons the step is a third of
  // 1640, which is 546.667.
  NewsButtonRow::RowFor(2, startX, spacing);
  EXPECT_NEAR(spacing * 3.0f, 1640.0f, 0.01f);
  EXPECT_NEAR(spacing, 546.667f, 0.01f);
}

TEST_F(NewsWindowTest, EachCloseShowsTheNextEntryAndTheLastFollowsItsShopLink) {
  NewsEntry first = NewsItem("news_sale_title", 2);
  NewsEntry second = NewsItem("Second title", 0);
  second.shopTarget = "blade_offer";
  second.shopTab = NewsEntry::kArgumentTab;
  std::vector<WindowResult> results;
  auto window = Open({first, second});
  ASSERT_TRUE(window);
  window->AddHandler(WindowBase::kResultEvent,
                     WindowBase::Callback(window.get(), [&results](WindowResult r) { results.push_back(r); }));
  EXPECT_EQ(window->titleLabel->text(), "Blade sale");
  // The queue holds only the entries still to come: two were given and the first is already on
  // show.
  EXPECT_EQ(window->queue.size(), 1u);
  // A row button closes with its index: the second entry shows, the window stays.
  window->buttonRow.Buttons()[1]->Raise(UiElement::kClick, std::any(int32_t{1}));
  Frame();
  // The first close request is used up by the step to the next entry, so it raises no result
  // event. The row is emptied because the second entry brings no buttons.
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(window->titleLabel->text(), "Second title");
  EXPECT_TRUE(window->buttonRow.Buttons().empty());
  EXPECT_TRUE(window->firstButton->gameObject()->activeSelf());
  EXPECT_TRUE(shops_.empty());
  // The window's own button: it closes and the shop opens on the text argument.
  window->CloseWithResult(1);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(results, std::vector<WindowResult>{1});
  // The string reads as the current screen 3, the requested screen 8, then the two text arguments,
  // of which the second is empty.
  EXPECT_EQ(shops_, std::vector<std::string>{"3:8:blade_offer/"});  // tab 8 takes the text as it stands
}

TEST_F(NewsWindowTest, TheLinkOptionOrAnEntryWithoutLinkClosesWithoutTheShop) {
  NewsEntry linked = NewsItem("news_sale_title", 0);
  linked.shopTarget = "blade_offer";
  linked.shopTab = NewsEntry::kArgumentTab;
  auto window = Open({linked});
  // The option is set after opening, so it has to be read at the moment of closing.
  window->linkOption = true;
  window->CloseWithResult(1);
  // Nor does an earlier entry's link stay for a last one without.
  window = Open({linked, NewsItem("Plain", 0)});
  // The first call only steps from the linked entry to the plain one, and the second closes the
  // window. Neither may open the shop.
  window->CloseWithResult(1);
  window->CloseWithResult(1);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_TRUE(shops_.empty());
}

TEST_F(NewsWindowTest, APictureShowsFromTheNewsFolderAndAnyOtherNameSpinsTheIndicator) {
  // This is a good picture one level above the news folder, so the case with ../ fails only
  // because of where it points, not because the file is absent or broken.
  std::ofstream(FilePaths::GetCachePath() + "outside.png", std::ios::binary)
      << testing::ReadSourceFile("assets/builtin/riposte/news/welcome.png");
  // The bytes begin like a PNG but hold no image, so the file is found and then cannot be decoded.
  std::ofstream(newsFolder_ + "damaged.png", std::ios::binary) << "\x89PNG not really";
  struct Case {
    const char* name;
    bool shown;
  } cases[] = {{"welcome.png", true}, {"missing.png", false}, {"../outside.png", false}, {"damaged.png", false}, {"", false}};
  for (const Case& c : cases) {
    auto window = Open({NewsItem("news_sale_title", 0, c.name)});
    ASSERT_TRUE(window);
    const auto sprite = window->picture->sprite();
    EXPECT_EQ(sprite != nullptr, c.shown) << c.name;
    EXPECT_EQ(window->loadingOn, !c.shown) << c.name;
    EXPECT_EQ(window->loadingIndicator->activeSelf(), !c.shown) << c.name;
    if (c.shown) {
      // 256 by 112 is the size of welcome.png, which shows that the file itself was loaded and not
      // some placeholder.
      EXPECT_EQ(sprite->texture()->width(), 256) << c.name;
      EXPECT_EQ(sprite->texture()->height(), 112) << c.name;
    } else {
      // The angle is compared with a plain greater-than, so the turn made in 30 frames must not
      // wrap round past its start.
      const float before = window->loadingIndicator->transform()->localEulerAngles().y;
      Frames(30);
      EXPECT_GT(window->loadingIndicator->transform()->localEulerAngles().y, before) << c.name;
    }
    window->CloseWithResult(1);
    Frame();
  }
}

TEST_F(NewsWindowTest, ATapOnThePictureOpensTheEntrysPageOnlyOnAConfiguredHost) {
  struct Case {
    const char* page;
    bool opened;
  } cases[] = {{"https://riposte.example/news/welcome", true}, {"https://elsewhere.example/x", false}, {"", false}};
  for (const Case& c : cases) {
    NewsEntry entry = NewsItem("news_sale_title", 0, "welcome.png");
    entry.pageAddress = c.page;
    auto window = Open({entry});
    // The list of opened addresses keeps growing across cases, so each case compares with the size
    // it found.
    const std::size_t before = engine::Application::openedURLs().size();
    window->pictureTouch->Raise(UiElement::kPointerDown, std::any(int32_t{0}));
    ASSERT_EQ(engine::Application::openedURLs().size(), before + (c.opened ? 1 : 0)) << c.page;
    if (c.opened) EXPECT_EQ(engine::Application::openedURLs().back(), c.page);
    window->CloseWithResult(1);
    Frame();
  }
}

TEST_F(NewsWindowTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  // With a picture that loads, the spinning indicator stays off, so the frame does not depend on
  // its angle.
  NewsEntry entry = NewsItem("news_sale_title", 2, "welcome.png");
  auto window = Open({entry});
  ASSERT_TRUE(window);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_16.png");
}

}  // namespace
}  // namespace riposte
