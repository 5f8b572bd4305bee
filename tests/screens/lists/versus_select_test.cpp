// The local versus selection: the one-controller hand-over to the second player and back, ready
// sides keeping their cursor, the grid's cursor index and start places, the direction codes, the
// random fighter draw, the fighter records read from the definitions, and the opener's way in
// and out.
#include "screens/lists/versus_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/input/handler_registry.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "profile/game_data.h"
#include "platform/ui/canvas.h"
#include "tests/support/golden_picture.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/source_files.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "tests/support/engine_fixture.h"
#include "platform/render/screen_capture.h"
#include "screens/lists/versus_entry.h"

namespace riposte {
namespace {

VersusFighterRecord Fighter(const std::string& id, bool locked = false) {
  VersusFighterRecord record;
  record.id = id;
  record.nameAlias = "versus.fighter_" + id;
  record.imageName = id;
  if (locked) record.lockRequirement = "level5";
  return record;
}

class VersusSelectTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VersusSelectBase::deviceCount = [this] { return devices_; };
    starts_ = 0;
  }
  void TearDown() override {
    VersusSelectBase::deviceCount = nullptr;
    EngineTest::TearDown();
  }
  engine::Ref<VersusFighterSelect> Open(int devices, std::vector<VersusFighterRecord> fighters, int columns,
                                        int rows) {
    devices_ = devices;
    auto select = VersusFighterSelect::Build(nullptr);
    select->Show();
    // The definitions of the test hold none: the panel takes the records handed here.
    select->records = std::move(fighters);
    select->grid->SetLayout(columns, rows, 0);
    select->RefreshSides();
    select->firstCallback = [this] { ++starts_; };
    return select;
  }
  int devices_ = 1;
  int starts_ = 0;
};

// One controller: player one readies, the turn passes to player two on the same device, whose
// cursor appears; a cancel in turn 1 hands the turn back and un-readies player one.
TEST_F(VersusSelectTest, OneControllerHandsTheTurnOverAndBack) {
  auto select = Open(1, {Fighter("ken"), Fighter("ryu"), Fighter("mai")}, 3, 1);
  auto registry = HandlerRegistry::Instance();
  ASSERT_TRUE(registry);
  EXPECT_FALSE(select->grid->IsCursorShown(1));
  EXPECT_EQ(select->InstructionAlias(), VersusFighterSelect::kInstructionB);
  EXPECT_TRUE(select->readyBanner->activeSelf());

  // Confirm is taken on release.
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  EXPECT_TRUE(select->IsReady(0));
  EXPECT_EQ(select->Turn(), 1);
  EXPECT_TRUE(select->grid->IsCursorShown(1));
  EXPECT_FALSE(select->readyBanner->activeSelf());
  EXPECT_EQ(select->InstructionAlias(), VersusFighterSelect::kInstructionC);
  EXPECT_EQ(select->Timer(), -1.0f);

  // The same device now moves the second cursor; the first stays where it was readied.
  registry->RaisePressed(InputSource::Injected, 0, 4, false);
  Frame();
  EXPECT_EQ(select->grid->CursorIndex(1), 1);
  EXPECT_EQ(select->grid->CursorIndex(0), 0);
  EXPECT_EQ(select->sides[1]->Record()->id, "ryu");

  // Cancel in turn 1: back to player one, not ready, the banner again.
  registry->RaiseReleased(InputSource::Injected, 0, 1);
  EXPECT_EQ(select->Turn(), 0);
  EXPECT_FALSE(select->IsReady(0));
  EXPECT_FALSE(select->grid->IsCursorShown(1));
  EXPECT_TRUE(select->grid->IsCursorShown(0));
  EXPECT_TRUE(select->readyBanner->activeSelf());
  EXPECT_EQ(select->InstructionAlias(), VersusFighterSelect::kInstructionB);
  EXPECT_EQ(select->Timer(), -1.0f);

  // Both ready in turn: the start dims the panel.
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  EXPECT_TRUE(select->IsReady(0));
  EXPECT_TRUE(select->IsReady(1));
  EXPECT_EQ(select->Timer(), 0.0f);
  Frames(59);
  EXPECT_EQ(starts_, 0);
  Frames(3);
  EXPECT_EQ(starts_, 1);
  Frames(60);
  EXPECT_EQ(starts_, 1);
  select->gameObject()->SetActive(false);
}

// Two controllers: each device drives its own side; a ready side's cursor does not move, and a
// locked fighter cannot be readied.
TEST_F(VersusSelectTest, AReadySideKeepsItsCursorAndALockedFighterCannotBeReadied) {
  auto select = Open(2, {Fighter("ken"), Fighter("ryu", true), Fighter("mai")}, 3, 1);
  auto registry = HandlerRegistry::Instance();
  EXPECT_TRUE(select->grid->IsCursorShown(1));
  EXPECT_EQ(select->InstructionAlias(), VersusFighterSelect::kInstructionA);
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  EXPECT_TRUE(select->IsReady(0));
  select->MoveCursor(0, 1, 0, true);
  registry->RaisePressed(InputSource::Injected, 0, 4, false);
  Frame();
  EXPECT_EQ(select->grid->CursorIndex(0), 0);
  // Player two on device 1 goes to the locked fighter.
  registry->RaisePressed(InputSource::Injected, 1, 4, false);
  Frame();
  EXPECT_EQ(select->grid->CursorIndex(1), 1);
  EXPECT_FALSE(select->IsCursorFighterAvailable(1));
  registry->RaiseReleased(InputSource::Injected, 1, 0);
  EXPECT_FALSE(select->IsReady(1));
  EXPECT_LT(select->Timer(), 0.0f);
  registry->RaisePressed(InputSource::Injected, 1, 4, false);
  Frame();
  registry->RaiseReleased(InputSource::Injected, 1, 0);
  EXPECT_TRUE(select->IsReady(1));
  EXPECT_EQ(select->Timer(), 0.0f);
  EXPECT_EQ(select->CursorFighterId(1), "mai");
  // The unlock flag or the switch makes the locked one available.
  EXPECT_FALSE(FighterAvailability::IsAvailable(Fighter("ryu", true)));
  VersusSettings::allFightersAvailable = true;
  EXPECT_TRUE(FighterAvailability::IsAvailable(Fighter("ryu", true)));
  select->gameObject()->SetActive(false);
}

TEST_F(VersusSelectTest, TheGridsCursorIndexAndStartPlaces) {
  auto go = engine::GameObject::Create("Grid");
  auto grid = go->AddComponent<VersusCursorGrid>();
  struct Case { int columns, start, column, row; };
  for (const Case& c : {Case{4, 14, 2, 3}, Case{4, 0, 0, 0}, Case{3, 7, 1, 2}, Case{0, 5, 5, 0}, Case{-1, 3, 0, -3},
                        Case{-1, INT32_MIN, 0, INT32_MIN}, Case{-2, INT32_MIN, 0, 1073741824}}) {
    grid->SetLayout(c.columns, 4, c.start);
    EXPECT_EQ(grid->Column(0), c.column) << c.columns << " " << c.start;
    EXPECT_EQ(grid->Row(1), c.row) << c.columns << " " << c.start;
  }
  grid->SetLayout(4, 4, 14);
  EXPECT_EQ(grid->CursorIndex(0), 14);
  // The cursors wrap at the edges.
  grid->MoveCursor(0, 2, 1, 0.0f);
  EXPECT_EQ(grid->Column(0), 0);
  EXPECT_EQ(grid->Row(0), 0);
}

TEST_F(VersusSelectTest, DirectionCodesQueueStepsForTheDevicesSide) {
  auto select = Open(2, {Fighter("ken")}, 1, 1);
  struct Case { int device, code, first, second; };
  for (const Case& c : {Case{0, 4, 1, 0}, Case{0, 8, 1, 0}, Case{0, 12, 1, 0}, Case{0, 5, -1, 0}, Case{0, 9, -1, 0},
                        Case{0, 13, -1, 0}, Case{1, 7, 0, 1}, Case{1, 11, 0, 1}, Case{1, 15, 0, 1}, Case{1, 6, 0, -1},
                        Case{1, 10, 0, -1}, Case{1, 14, 0, -1}, Case{0, 0, 0, 0}, Case{0, 16, 0, 0}}) {
    select->QueueMove(c.device, c.code);
    const int side = c.device == 0 ? 0 : 1;
    EXPECT_EQ(select->PendingMove(side).First, c.first) << c.code;
    EXPECT_EQ(select->PendingMove(side).Second, c.second) << c.code;
    Frame();  // the frame update takes the move
    EXPECT_EQ(select->PendingMove(side).First, 0);
  }
  select->gameObject()->SetActive(false);
}

// Only the random choice available: 1001 draws are examined, then an error and the first id.
// No records at all: the empty id, logged.
TEST_F(VersusSelectTest, ARandomDrawWithoutAvailableFighterGivesUpAfter1001Draws) {
  auto select = Open(2, {Fighter(VersusFighterSelect::kRandomChoiceId), Fighter("ryu", true)}, 2, 1);
  engine::Random::InitState(7);
  {
    engine::LogCapture log;
    EXPECT_EQ(select->RandomAvailableFighterId(), VersusFighterSelect::kRandomChoiceId);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "No available versus fighter was drawn");
  }
  select->records.push_back(Fighter("mai"));
  EXPECT_EQ(select->RandomAvailableFighterId(), "mai");
  select->records.clear();
  {
    engine::LogCapture log;
    EXPECT_EQ(select->RandomAvailableFighterId(), "");
    EXPECT_EQ(log.entries().size(), 1u);
  }
  select->gameObject()->SetActive(false);
}

TEST_F(VersusSelectTest, TheRecordsAndLayoutAreReadBoundedFromTheDefinitions) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<Versus><fighter id='ken' name='a' image='ken'/><fighter name='noId'/>"
      "<fighter id='ryu' lock='level5' unlocked='1'/><layout columns='4' rows='2' start='1'/></Versus>"));
  engine::LogCapture log;
  const VersusContent content = VersusContent::Read(document.child("Versus"));
  ASSERT_EQ(content.fighters.size(), 2u);
  EXPECT_TRUE(content.fighters[1].HasLockRequirement());
  EXPECT_TRUE(content.fighters[1].unlocked);
  EXPECT_EQ(content.layout.columns, 4);
  EXPECT_EQ(content.layout.rows, 2);
  EXPECT_EQ(content.layout.startIndex, 1);
  const VersusContent none = VersusContent::Read(pugi::xml_node());
  EXPECT_TRUE(none.fighters.empty());
  EXPECT_EQ(none.layout.columns, 0);
  std::string many = "<Versus>";
  for (int i = 0; i < 300; ++i) many += "<fighter id='f" + std::to_string(i) + "'/>";
  ASSERT_TRUE(document.load_string((many + "</Versus>").c_str()));
  EXPECT_EQ(VersusContent::Read(document.child("Versus")).fighters.size(), VersusContent::kMaxRecords);
}

// The menu's opener builds one selection on a canvas of its own over the hub. A ready player's
// cancel un-readies him and leaves the selection open; the back key of a player who is not ready
// closes it. Without a versus set-up no fight is entered and the selection stays.
TEST_F(VersusSelectTest, TheOpenerShowsOneSelectionAndTheBackKeyOfAPlayerNotReadyClosesIt) {
  devices_ = 2;
  auto select = VersusEntry::Open();
  ASSERT_TRUE(select);
  EXPECT_EQ(VersusEntry::Open(), select);
  auto canvas = engine::GameObject::Find(VersusEntry::kCanvas);
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder(), VersusEntry::kSortingOrder);
  EXPECT_TRUE(select->IsShown());
  select->records = {Fighter("ken"), Fighter("ryu")};
  select->grid->SetLayout(2, 1, 0);
  {
    engine::LogCapture log;
    EXPECT_FALSE(VersusEntry::StartFight(*select));
    EXPECT_TRUE(select->enabled());
  }
  auto registry = HandlerRegistry::Instance();
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  ASSERT_TRUE(select->IsReady(0));
  registry->RaiseReleased(InputSource::Injected, 0, 1);
  EXPECT_FALSE(select->IsReady(0));
  EXPECT_EQ(VersusEntry::Current(), select);
  registry->RaiseReleased(InputSource::Injected, 0, 1);
  EXPECT_FALSE(VersusEntry::Current());
  Frame();
  EXPECT_FALSE(engine::GameObject::Find(VersusEntry::kCanvas));
  EXPECT_FALSE(select);
}

class VersusSelectPictureTest : public testing::LocalizedEngineTest {
 protected:
  void TearDown() override {
    VersusSelectBase::deviceCount = nullptr;
    GameData::Instance().SetVersus({});
    LocalizedEngineTest::TearDown();
  }
};

// The shipped fighters and grid, with one controller after player one readied the first
// fighter and player two moved to the locked champion.
TEST_F(VersusSelectPictureTest, TheShippedFightersLookAsTheirGolden) {
  engine::Application::set_isPlaying(true);
  engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
  pugi::xml_document document;
  const std::string text = testing::ReadSourceFile("assets/data/definitions_a.xml");
  const pugi::xml_parse_result parsed = document.load_string(text.c_str());
  ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset << " of " << text.size();
  const VersusContent content = VersusContent::Read(document.child("Definitions").child(versus_names::kElement));
  ASSERT_EQ(content.fighters.size(), 4u);
  EXPECT_EQ(content.layout.columns, 4);
  VersusSelectBase::deviceCount = [] { return 1; };
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // The panel reads its fighters and grid from the game's definitions when it is shown.
  GameData::Instance().SetVersus(content);
  auto select = VersusFighterSelect::Build(canvas->transform().get());
  select->Show();
  EXPECT_EQ(select->grid->Columns(), 4);
  EXPECT_EQ(select->grid->CellCount(), 4);
  auto registry = HandlerRegistry::Instance();
  registry->RaiseReleased(InputSource::Injected, 0, 0);
  registry->RaisePressed(InputSource::Injected, 0, 4, false);
  Frame();
  registry->RaisePressed(InputSource::Injected, 0, 4, false);
  Frames(30);
  EXPECT_EQ(select->CursorFighterId(1), "champion");
  EXPECT_FALSE(select->IsCursorFighterAvailable(1));
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/versus_select.png");
  // The locked fighter's name shows once, over the lock's caption; player one's plate says ready.
  const auto& texts = engine::ScreenCapture::lastTexts();
  const auto drawn = [&texts](const std::string& text) {
    return std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.pixels > 0 && t.text == text; });
  };
  EXPECT_EQ(drawn("Champion"), 1);
  EXPECT_EQ(drawn("Locked"), 1);
  EXPECT_EQ(drawn("Ready"), 1);
  EXPECT_EQ(drawn("Grunt"), 1);
  select->gameObject()->SetActive(false);
}

}  // namespace
}  // namespace riposte
