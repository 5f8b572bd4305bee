#pragma once
// Stand-in windows for the numbered windows whose own classes belong to the features above the
// interface (every id but the dialogs 13, 14 and 41: notice, reward list, settings, news,
// nickname, item info, league, seasons, session, clans, shop item, ...). Each shows a title, the texts its argument record carries, a text
// field where the record asks for one and its buttons, so an opener always gets a real window
// and the tree dump shows what was asked. A feature that builds its own class registers its
// prefab under the same type name before RegisterMissing runs, and its class is used instead.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"
#include "ui/text/text_ex.h"
#include "ui/windows/guided_raid_window.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class FeatureWindow : public WindowBase {
 public:
  static constexpr const char* kPrefabFolder = "UI/Windows/";
  static constexpr float kWidth = 1200.0f;
  static constexpr float kRowHeight = 64.0f;
  // Rows beyond this are summed up in one last row, so a long record never makes a huge window.
  static constexpr int kMaxRows = 12;

  // What a window shows for its record.
  struct Content {
    std::string title;
    bool titleIsAlias = true;
    std::string body;  // plain text: records carry texts of players and servers
    std::vector<std::string> rows;
    bool textField = false;
    std::string fieldText;
    int buttonMode = 1;
    std::string firstCaption = kConfirmCaption;
    std::string secondCaption = kCancelCaption;
    std::function<void(const WindowResult&)> callback;
  };

  int windowId = 0;
  Content content;
  engine::Ref<TextEx> bodyText;
  engine::Ref<engine::RectTransform> rowParent;
  engine::Ref<engine::InputField> field;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void CloseWithResult(const WindowResult& result) override;
  std::string DumpState() const override;

  // What the window of an id shows for a record (also a record of the wrong type: then only
  // the title and the close button).
  static Content Describe(int id, const std::any& args);
  // The title alias of an id's window; empty for an id without a stand-in.
  static const char* TitleAlias(int id);
  // The ids of the window manager whose classes live above the interface.
  static const std::vector<int>& StandInIds();
  // Registers a stand-in prefab for every such id whose type has no prefab yet; how many.
  static int RegisterMissing();
  // The row aliases the stand-ins translate, for the data check of the language files.
  static std::vector<std::string> TextAliases();

 private:
  bool callbackCalled_ = false;
};

// Windows 37 and 38 (one class): the record's variant flag says which.
class ClanInfoStandIn : public FeatureWindow, public ClanInfoVariant {
 public:
  bool variant37 = false;
  void OpenFromArgs(const std::any& args) override;
  bool IsVariant37() const override { return variant37; }
};

// Window 28 takes the finish data after it opened.
class SeasonFinishStandIn : public FeatureWindow, public FinishDataReceiver {
 public:
  bool hasFinishData = false;
  void SetFinishData(const std::any& data) override;
  std::string DumpState() const override;
};

// Window 29 in a program without the raid round window (the runner registers online's first):
// besides its texts a player card (a button under the fixed child name) and a highlight, for
// the guided raid window step. A reset
// of the card lays it out again; its layout is complete on the next frame.
class RaidWindowStandIn : public FeatureWindow, public GuidedRaidWindow {
 public:
  static constexpr const char* kCardName = "PlayerCard";
  static constexpr const char* kHighlightName = "Highlight";
  static constexpr const char* kCardCaption = "raid_card_join";

  bool guided = false;
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::Button> card;

  void OpenFromArgs(const std::any& args) override;
  void Update() override;
  std::string DumpState() const override;

  void SetGuided(bool on) override { guided = on; }
  engine::Ref<engine::GameObject> GetHighlight() override { return highlight; }
  engine::Ref<engine::Button> CardButton() override { return card; }
  int AddCardReady(std::function<void()> handler) override;
  void RemoveCardReady(int handle) override;
  void ResetCard() override { cardLayout_.Request(); }

 private:
  void BuildCard();
  GuidedCardLayout cardLayout_;
};

// One class per window type, since the root keys its prefabs by class.
template <int Id>
class FeatureWindowOf final : public FeatureWindow {};

}  // namespace riposte
