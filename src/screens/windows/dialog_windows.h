#pragma once
// The dialogs scripted content speaks through: the paged dialog (7), one entry per page stepped
// with the first button or all entries as stacked rows, with an optional character picture,
// entry countdowns and live values; and the choice dialog (8), a paged dialog that ends in up
// to three choices, with a tier badge and a toggle reported while it stays open.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/event_behaviour.h"
#include "platform/ui/toggle.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class PagedDialogWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "PagedDialogWindow";
  static constexpr const char* kMirrorKeyword = "mirror";
  static constexpr const char* kRowName = "DialogRow";
  static constexpr const char* kPlateName = "DialogPlate";
  static constexpr const char* kPlateSprite = "ui/common/plate";
  static constexpr const char* kLiveValueName = "LiveValue";
  // Between a page's text and its live value under it.
  static constexpr float kLiveValueGap = 24.0f;
  // The picture's folders under the interface's: the first, then the second for what it lacks.
  static constexpr const char* kPictureFolders[2] = {"ui/dialog/", "ui/dialog_more/"};
  static constexpr int kFontSize = 103;
  static constexpr float kRightEdge = 740.0f;
  static constexpr float kBodyHeight = 468.0f;  // picture height x 0.9 x 0.8

  // Fixed in the prefab.
  engine::Ref<LabelAlias> bodyLabel;
  engine::Ref<LabelAlias> timerLabel;
  engine::Ref<ResolutionImage> picture;
  engine::Ref<engine::RectTransform> rows;
  engine::Ref<engine::RectTransform> sideColumn;

  float pictureHeight = 650.0f;
  float pictureScale = 1.0f;
  int pageIndex = 0;
  bool twoButtons = true;
  bool pictureShown = true;
  bool listMode = false;
  std::vector<DisplayItem> entries;
  std::string pictureSpec;
  std::string finalCaption;  // the record's caption 1
  int countdownResult = 2147483647;
  bool countdownOn = false;
  std::int64_t secondsLeft = 0;
  std::vector<DisplayItem> sideEntries;
  std::optional<engine::Vector2> rememberedSize;
  bool dirty = false;

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  void Update() override;
  void SetTitle(const std::string& text) override;
  static constexpr int kTitleFontSize = 110;
  void MarkDirty() { dirty = true; }
  void CloseWithZero(int) { CloseWithResult(0); }
  void RefreshContent() override;
  void FitBody() override;
  void SetPicture(const std::string& description);
  bool PictureMirrored() const { return mirrored_; }
  void SetButtonMode(int mode) override;
  virtual void ApplyButtons();
  virtual void ButtonLayout();
  void PlaceButtons() override;
  void ShowEntry(const DisplayItem& entry);
  void SetTimer(const DisplayItem& entry);
  void SetPageCaption(const std::string& text);
  void OnNextClicked(int value);
  virtual void SetBody(const std::string& alias);
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  // The once-a-second step: live values kept in step, their expiry, the countdown.
  void PerSecond();
  void RefreshCountdownText();
  std::string CountdownText() const;
  // x of a label of the given width right of the picture.
  float RightOfPicture(float width) const;
  float TextWidth() const { return pictureShown ? 900.0f : 1680.0f; }
  std::string DumpState() const override;
  static void RegisterPrefab();

 protected:
  // Clears the live values; without a record logs and closes with 0 (false), else listens
  // with the callback and to the clock tick.
  bool BeginOpen(bool hasRecord, const char* typeName, const std::function<void(const WindowResult&)>& callback);
  void Unsubscribe();
  void StartPaged();
  void StartList();
  void PrepareBodyLabel(const engine::Color& colour);
  void LayoutSideColumn();
  engine::Ref<LabelAlias> MakeRow(const DisplayItem& entry, engine::Transform* parent, float width,
                                  engine::TextAnchor alignment);
  void AttachLiveValue(const std::shared_ptr<AttachedTextEntry>& value, const engine::Ref<LabelAlias>& row);
  engine::Ref<engine::Text> MakeLiveView(const AttachedTextEntry& value);
  void BindFirstToNext();
  void OnCloseClicked(int value) { CloseWithResult(value); }
  void OnTick(HubEvent&) { PerSecond(); }
  float ButtonRowY() const;
  bool Closing() const { return get_IsClosed(); }

  std::vector<std::pair<engine::Ref<engine::Text>, engine::Ref<LabelAlias>>> livePairs_;
  engine::Ref<engine::Text> currentLiveView_;
  // The current page's live value, as wide as its text, under the page's text from its left edge.
  void PlaceLiveView();
  DisplayItem timedEntry_;
  bool mirrored_ = false;
  bool ticking_ = false;
  bool openedWithRecord_ = false;
};

class ChoiceDialogWindow : public PagedDialogWindow {
 public:
  static constexpr const char* kTypeName = "ChoiceDialogWindow";
  static constexpr const char* kOwnFirstCaption = "choice_continue";
  static constexpr const char* kOwnSecondCaption = "choice_back";
  static constexpr int kPageValue = 13;

  // Fixed in the prefab: the choices (left gives 0, middle 2, right 1), the badge, the toggle.
  engine::Ref<WindowButton> leftChoice;
  engine::Ref<WindowButton> middleChoice;
  engine::Ref<WindowButton> rightChoice;
  engine::Ref<ResolutionImage> tierBadge;
  engine::Ref<LabelAlias> tierLabel;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<LabelAlias> toggleLabel;

  ChoiceDialogArgs args;
  int tierIndex = -1;

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  void ApplyButtons() override;
  void ButtonLayout() override;
  void RefreshContent() override;
  void PlaceSideObjects() override;
  void FitBody() override;
  void SetButtonMode(int mode) override;
  void SetBody(const std::string& alias) override;
  void OnChoice(int value);
  int GetDefaultResult() const override;
  // The tier a threshold reaches: the last entry above the chosen one that is still below it.
  static int ChooseTier(float threshold);
  int CaptionCount() const;
  std::string DumpState() const override;
  static void RegisterPrefab();

 private:
  void SetupChoices();
  void RowLayout();
  void ShowTierBadge();
  void OnToggle(bool) { OnChoice(3); }
  std::function<void(const WindowResult&)> toggleCallback_;
  engine::Ref<WindowButton> ownFirst_;
  engine::Ref<WindowButton> ownSecond_;
};

// The dialog windows' prefabs (7, 8 and the nickname window 17), registered before the
// stand-ins fill the rest.
void RegisterDialogWindows();

}  // namespace riposte
