#pragma once
// The local versus selection: a grid of fighter cells with one cursor per player, a side panel
// per player showing the fighter under that player's cursor, and a ready flag per player. With
// two controllers each player drives his own cursor; with one the players choose in turn on the
// same device (turn 0 player one, turn 1 player two). Directions are queued by the press
// handler and applied by the panel's frame update. Main thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "generic/pair.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "profile/versus_records.h"
#include "ui/images/resolution_image.h"
#include "ui/popup_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

class ControlHintGroup;

// A player's binding: the first int is the input device of that player.
struct VersusBinding {
  int device = 0;
  int second = 0;
};

class VersusSettings {
 public:
  static bool allFightersAvailable;
  static VersusBinding playerOne;
  static VersusBinding playerTwo;
  static void ResetForTests();
};

class FighterAvailability {
 public:
  static bool globalSwitch;
  static bool IsAvailable(const VersusFighterRecord& record);
};

// A cursor's place and the grid's cells; the cursors wrap at the edges.
class VersusCursorGrid : public engine::MonoBehaviour {
 public:
  static constexpr float kCellSize = 120.0f;

  engine::Ref<engine::RectTransform> content;
  std::array<engine::Ref<engine::RectTransform>, 2> cursors;
  std::array<engine::Ref<engine::GameObject>, 2> readyMarks;
  bool wrapHorizontal = true;
  bool wrapVertical = true;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Column(int side) const { return places_[Clamp(side)].First; }
  int Row(int side) const { return places_[Clamp(side)].Second; }
  int CursorIndex(int side) const;
  // Both cursors at the start index.
  void SetLayout(int columns, int rows, int startIndex);
  void PlaceCursor(int side);
  void ShowCursor(int side, bool visible);
  bool IsCursorShown(int side) const;
  void AddCell(engine::GameObject& cell);
  int CellCount() const { return cell_count_; }
  void MoveCursor(int side, int dx, int dy, float duration);
  void ShowReadyMark(int side, bool shown);
  bool IsReadyMarkShown(int side) const;

 private:
  static int Clamp(int side) { return side == 1 ? 1 : 0; }
  void SetCursorPosition(int side, float duration);

  int columns_ = 0, rows_ = 0, start_ = 0, cell_count_ = 0;
  std::array<IntPair, 2> places_{};
};

// What a side panel shows of the fighter under its cursor. Sub-panel 0 chooses the product
// (its special choice is the random-choice product), sub-panel 2 holds the fighter's icon and
// the ready mark.
struct VersusSubPanel {
  bool shown = false;
  const VersusFighterRecord* record = nullptr;
  int step = 0;
  bool special = false;
  bool readyMark = false;
  int device = 0;
  bool rightPressed = false, leftPressed = false;
};

class VersusSidePanel : public engine::MonoBehaviour {
 public:
  static constexpr int kSubPanels = 3;
  static constexpr const char* kRandomProduct = "versus_random";
  static constexpr float kRepeatDelay = 0.2f;
  static const engine::Color kGrey;

  int side = 0;
  engine::Ref<engine::GameObject> availableObject;
  engine::Ref<engine::GameObject> lockedObject;
  engine::Ref<LabelAlias> lockedLabel;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<engine::Image> highlight;
  engine::Ref<ResolutionImage> icon;  // the fighter's picture (sub-panel 2's icon view)
  engine::Ref<engine::Image> readyMark;
  engine::Ref<engine::Transform> animated;
  // The key-input component: enabled when this panel takes keys.
  bool keyInputEnabled = true;
  int keyInputDevice = 0;

  void ShowSubPanel(int index);
  int CurrentSubPanel() const { return current_; }
  const VersusSubPanel& SubPanel(int index) const { return sub_[index < 0 || index >= kSubPanels ? 0 : index]; }
  void ShowRecord(const VersusFighterRecord* record);
  const VersusFighterRecord* Record() const { return sub_[0].record; }
  void Reset();
  void RefreshSubPanels();
  std::string CurrentProduct() const;
  engine::Ref<engine::Image> HighlightGraphic() const { return highlight; }
  void BindDevice(int device);
  void SetReadyVisual(bool value);
  bool ReadyVisual() const { return ready_; }
  void OnKeyDown(int code);
  void OnKeyUp(int code);
  void PlayReadyAnimation();
  void Update() override;

 private:
  std::array<VersusSubPanel, kSubPanels> sub_{};
  int current_ = 2;
  bool ready_ = false;
  bool right_held_ = false, left_held_ = false;
  bool combination_used_ = false;
  float repeat_left_ = 0.0f;
  bool repeating_ = false;
  bool triggered_ = false;
};

class VersusSelectBase : public PopupBase {
 public:
  static constexpr float kDimAlpha = 0.45f;
  static constexpr float kDimSeconds = 1.0f;
  static constexpr int kHintA = 602;
  static constexpr int kHintB = 601;

  engine::Ref<VersusCursorGrid> grid;
  engine::Ref<engine::Image> dim;
  float cursorMoveDuration = 0.15f;
  // The start: called once both are ready and the dimming has ended.
  std::function<void()> firstCallback = [] {};
  std::function<void()> backCallback = [] {};
  // The two players' hint bars (optional).
  std::array<engine::Ref<ControlHintGroup>, 2> hints;

  static bool HasTwoControllers();
  // The device count the panel sees (the game input's unless set, for tests).
  static std::function<int()> deviceCount;

  virtual void Show();
  bool IsReady(int side) const;
  virtual void MoveCursor(int side, int dx, int dy, bool firstMove);
  void QueueMove(int device, int code);
  void ConfirmKey(int device, int code);
  void Back(int side);
  virtual void SetReady(int side, bool value);
  void Finish();
  void DimForStart();
  virtual void ShowSecondCursor(bool visible);
  float Timer() const { return timer_; }
  const IntPair& PendingMove(int side) const { return pending_[side == 1 ? 1 : 0]; }
  bool Started() const { return started_; }
  bool NavigationStarted() const { return navigation_; }
  int Turn() const { return turn_; }
  void Update() override;
  void OnDisable() override;

 protected:
  virtual void SetUpFirst() {}
  virtual void SetUpSecond() {}
  virtual void RefreshLabels(int side) { (void)side; }
  virtual void ToggleReady(int side, bool value) { SetReady(side, value); }
  virtual void BothReady() {}
  virtual void OnPressed(int source, int device, int code);
  virtual void OnReleased(int source, int device, int code);
  virtual bool MayReady(int side) const { (void)side; return true; }
  virtual void Arrange(bool twoControllers) { two_controllers_ = twoControllers; }
  virtual void BackPressed(int side) { Back(side); }

  static int SideOf(int device) { return device == VersusSettings::playerOne.device ? 0 : 1; }
  void SetHintsEnabled(int player, bool enabled);

  bool ready_[2] = {false, false};
  int columns_ = 0, rows_ = 0, start_ = 0;
  float timer_ = -1.0f;
  std::array<IntPair, 2> pending_{};
  bool started_ = false;
  bool navigation_ = false;
  int turn_ = 0;
  bool two_controllers_ = false;
  bool handlers_added_ = false;
};

class VersusFighterSelect : public VersusSelectBase {
 public:
  static constexpr const char* kRandomChoiceId = "random";
  static constexpr const char* kInstructionA = "versus.instruction_two";
  static constexpr const char* kInstructionB = "versus.instruction_one";
  static constexpr const char* kInstructionC = "versus.instruction_second";
  static constexpr int kMaxDraws = 1001;

  std::array<engine::Ref<VersusSidePanel>, 2> sides;
  engine::Ref<engine::GameObject> readyBanner;
  engine::Ref<LabelAlias> instruction;
  std::vector<VersusFighterRecord> records;
  // The shop's products of a fighter (none by default).
  std::function<std::vector<std::string>(const std::string& fighterId)> findProducts;

  void Show() override;
  void ReadLayout();
  void Populate();
  void RefreshSides();
  void MoveCursor(int side, int dx, int dy, bool firstMove) override;
  bool IsCursorFighterAvailable(int side) const;
  std::string CursorFighterId(int side) const;
  std::string RandomAvailableFighterId() const;
  std::vector<std::string> ProductFor(const std::string& fighterId, int side) const;
  void ShowSecondCursor(bool visible) override;
  void SetReady(int side, bool value) override;
  const std::string& InstructionAlias() const { return instruction_alias_; }
  bool PreloadDone() const { return preload_done_; }
  // The both-ready action: the dimming starts (the start callback runs when it has ended), both
  // panels play their ready animation, and with one controller side 1 follows player one's device.
  void StartTransition();
  // Builds the panel under the parent: grid, two side panels, dimming, banner, instruction.
  static engine::Ref<VersusFighterSelect> Build(engine::Transform* parent);

 protected:
  void SetUpFirst() override { ReadLayout(); }
  void SetUpSecond() override { Populate(); }
  void RefreshLabels(int side) override;
  void ToggleReady(int side, bool value) override;
  void BothReady() override { StartTransition(); }
  void OnPressed(int source, int device, int code) override;
  void OnReleased(int source, int device, int code) override;
  bool MayReady(int side) const override { return IsCursorFighterAvailable(side); }
  void BackPressed(int side) override;

 private:
  const VersusFighterRecord* RecordAt(int side) const;
  void ShowInstruction(const char* alias);
  void TweenHighlight(int side, const engine::Color& colour);

  std::string instruction_alias_;
  bool preload_done_ = false;
};

}  // namespace riposte
