/*
 * Checks a row of news buttons from layout to click, against a window stub that writes down what
 * it is told. The fixture puts link hooks into the shared UiHosts and builds a parent object
 * carrying the stub; Fill() then adds one link button and two shop buttons. Clicks are raised by
 * hand with an index as payload, and their effects are read from the engine's list of opened
 * addresses, the stub's vectors and clicked_. The hooks must be in place before a link is clicked,
 * since they name the host it may open.
 */
#include "ui/windows/news_button_row.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// Both arguments go into one string, so ("blade", 6) is stored as "blade/6". Two vectors keep the
// two calls apart.
class ShopWindow : public WindowBase, public NewsShopTarget {
 public:
  void SetPendingShop(const std::string& target, int tab) override {
    pending.push_back(target + "/" + std::to_string(tab));
  }
  void SetSecondShop(const std::string& target, int tab) override {
    second.push_back(target + "/" + std::to_string(tab));
  }
  std::vector<std::string> pending, second;
};

class LinkHooks : public WindowHelpers::Hooks {
 public:
  std::vector<std::string> AllowedHosts() override { return {"riposte.example"}; }
};

class NewsButtonRowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = std::make_shared<LinkHooks>(); });
    parent_ = engine::GameObject::CreateWith<engine::RectTransform>("Window");
    window_ = parent_->AddComponent<ShopWindow>();
  }
  // The count given to RowFor() has to match the number of AddButton() calls, or the row would not
  // be centred on the window.
  void Fill(NewsButtonRow& row) {
    float startX = 0.0f, spacing = 0.0f;
    NewsButtonRow::RowFor(3, startX, spacing);
    // std::any_cast needs exactly int32_t inside the any and throws std::bad_any_cast otherwise,
    // so the clicks below spell that type out.
    row.Setup(parent_, [this](const std::any& index) { clicked_.push_back(std::any_cast<int32_t>(index)); },
              window_, startX, NewsButtonRow::kRowY, spacing);
    row.AddButton(NewsButton{"news_more", 1, "https://riposte.example/more", "", 6, false, -1});
    row.AddButton(NewsButton{"news_shop", 1, "", "blade", 6, false, 4});
    row.AddButton(NewsButton{"news_gems", 2, "", "gems", 8, true, -1});
  }
  void TearDown() override {
    // UiHosts outlives the fixture, so the hooks are taken out again here.
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    EngineTest::TearDown();
  }
  engine::Ref<engine::GameObject> parent_;
  engine::Ref<ShopWindow> window_;
  std::vector<int32_t> clicked_;
};

TEST_F(NewsButtonRowTest, ThreeButtonsSpreadOverTheWindowWithTheirIndexes) {
  float startX = 0.0f, spacing = 0.0f;
  NewsButtonRow::RowFor(3, startX, spacing);
  EXPECT_FLOAT_EQ(spacing, 555.0f);
  EXPECT_FLOAT_EQ(startX, -555.0f);
  NewsButtonRow row;
  Fill(row);
  ASSERT_EQ(row.Buttons().size(), 3u);
  // Button i stands at startX + i * spacing: -555, then -555 + 555 = 0, then -555 + 1110 = 555.
  const float xs[] = {-555.0f, 0.0f, 555.0f};
  for (int i = 0; i < 3; ++i) {
    const auto& button = row.Buttons()[i];
    EXPECT_FLOAT_EQ(button->transform()->localPosition().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(button->transform()->localPosition().y, -530.0f) << i;
    EXPECT_EQ(button->index(), i);
    EXPECT_EQ(button->firstTag(), NewsButtonRow::kButtonKind);
    EXPECT_EQ(button->transform()->parent(), parent_->transform());
    EXPECT_EQ(button->gameObject()->name(), NewsButtonRow::kButtonName);
  }
  EXPECT_EQ(row.Buttons()[1]->secondTag(), 4);
  EXPECT_EQ(row.Buttons()[0]->GetAlias(), "news_more");
}

TEST_F(NewsButtonRowTest, ALinkOpensAloneAndShopButtonsHandTheWindowTheirTargets) {
  NewsButtonRow row;
  Fill(row);
  // The list of opened addresses is shared by the whole engine, so the checks count from its
  // present size.
  const std::size_t opened = engine::Application::openedURLs().size();
  row.Buttons()[0]->Raise(UiElement::kClick, std::any(int32_t{0}));
  ASSERT_EQ(engine::Application::openedURLs().size(), opened + 1);
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://riposte.example/more");
  // The feed names the addresses: one off the configured hosts, or not https, stays shut.
  for (const char* refused : {"https://elsewhere.example/more", "http://riposte.example/more"}) {
    NewsButtonRow other;
    other.Setup(parent_, nullptr, window_, 0.0f, 0.0f, 0.0f);
    other.AddButton(NewsButton{"news_more", 1, refused, "", 6, false, -1});
    other.Buttons()[0]->Raise(UiElement::kClick, std::any(int32_t{0}));
    EXPECT_EQ(engine::Application::openedURLs().size(), opened + 1) << refused;
  }
  EXPECT_TRUE(window_->pending.empty());
  EXPECT_TRUE(clicked_.empty());

  // The false flag of "blade" brings the window one call, the true flag of "gems" both calls with
  // the same arguments. The click callback runs for both.
  row.Buttons()[1]->Raise(UiElement::kClick, std::any(int32_t{1}));
  EXPECT_EQ(window_->pending, (std::vector<std::string>{"blade/6"}));
  EXPECT_TRUE(window_->second.empty());
  row.Buttons()[2]->Raise(UiElement::kClick, std::any(int32_t{2}));
  EXPECT_EQ(window_->pending, (std::vector<std::string>{"blade/6", "gems/8"}));
  EXPECT_EQ(window_->second, (std::vector<std::string>{"gems/8"}));
  EXPECT_EQ(clicked_, (std::vector<int32_t>{1, 2}));
  // An index past the descriptors does nothing.
  row.Buttons()[2]->Raise(UiElement::kClick, std::any(int32_t{7}));
  EXPECT_EQ(clicked_.size(), 2u);
}

TEST_F(NewsButtonRowTest, ClearRemovesTheButtonsAndKeepsTheDescriptorsUntilTheNextSetup) {
  NewsButtonRow row;
  Fill(row);
  // Clear() empties the row's own list, so copies are needed to look at the buttons afterwards.
  std::vector<engine::Ref<UiButton>> held = row.Buttons();
  row.Clear();
  EXPECT_TRUE(row.Buttons().empty());
  EXPECT_EQ(row.Descriptors().size(), 3u);
  for (const auto& button : held) {
    // A reference tests false once its object is destroyed. A button may be gone already or still
    // exist, but then it has to be inactive.
    if (button) EXPECT_FALSE(button->gameObject()->activeSelf());
  }
  row.Setup(parent_, nullptr, window_, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(row.Descriptors().empty());
}

}  // namespace
}  // namespace riposte
