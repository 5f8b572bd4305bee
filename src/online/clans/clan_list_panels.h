#pragma once
// Lists of clans by their short records: a row per clan (level, name, members over the level's
// limit, rating, icon made the first time the row shows, the own clan marked), the list that
// makes its rows by a job, and the search panel over it: a name input kept upper-cased with its
// repeats collapsed, a search button, a status line and a header. It starts with the clans the
// server recommends. The clan window's list tab holds one search panel. Names of other clans are
// the server's text, shown as it stands. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/session/request_result.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "protocol/clan_messages.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/tab_group.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/game_input_field.h"

namespace riposte {

class EmblemView;

class ClanRowView : public PanelBase {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 64.0f;
  static constexpr float kIconScale = 1.4f;
  static constexpr const char* kPrefabPath = "UI/Clans/ClanRow";
  static constexpr const char* kMembersSeparator = "clan.list.members_separator";
  static engine::Color EvenTint() { return engine::Color(163.0f / 255.0f, 128.0f / 255.0f, 82.0f / 255.0f, 180.0f / 255.0f); }
  static engine::Color OddTint() { return engine::Color(141.0f / 255.0f, 104.0f / 255.0f, 57.0f / 255.0f, 180.0f / 255.0f); }

  engine::Ref<LabelAlias> levelLabel;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> membersLabel;
  engine::Ref<LabelAlias> ratingLabel;
  engine::Ref<engine::Transform> iconHolder;
  engine::Ref<EmblemView> icon;
  engine::Ref<engine::Graphic> background;
  engine::Ref<engine::GameObject> ownMarker;
  engine::Ref<engine::Button> rowButton;

  // Opens the tapped clan (the clan manager's view unless set: tests).
  static inline std::function<void(std::int64_t clanId)> viewClan;

  // The row template built by code (registered once).
  static engine::Ref<ClanRowView> Prefab();
  // Builds the row's parts where it has none.
  void EnsureParts();
  void SetData(std::shared_ptr<const protocol::ShortClan> clan, bool even);
  // Shows or hides the content, then makes or updates the icon of a row that shows.
  void SetVisible(bool visible) override;
  void OnClick();

  const std::shared_ptr<const protocol::ShortClan>& Clan() const { return clan_; }
  bool IsEven() const { return even_; }
  std::string DumpState() const override;

 private:
  bool IconNeedsWork() const;
  std::shared_ptr<const protocol::ShortClan> clan_;
  bool even_ = false;
};

class ClanListPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kRowKey = "clan_row";
  // A build makes UiTuning::RowsPerFrame rows a step, but never more than kRowBudget (the rows
  // one 60 Hz frame has room to build, the pool's new copies among them), then waits a sixtieth
  // of a second.
  static constexpr float kStepWait = 0.016666668f;
  static constexpr int kRowBudget = 128;
  static int RowsPerStep();

  engine::Ref<LayoutContainer> layout;
  engine::Ref<ClanRowView> rowPrefab;
  std::shared_ptr<const protocol::ShortClans> clans;

  void Init(const engine::Ref<LayoutContainer>& container, const engine::Ref<ClanRowView>& prefab);
  void SetData(std::shared_ptr<const protocol::ShortClans> message);
  // Nothing while the panel's object is inactive; else every row back, a new build started.
  void Rebuild();
  void StopBuild();
  bool IsBuilding() const { return static_cast<bool>(build_); }

 protected:
  // Stops the build; the rows go back a frame later, once the deactivation that called it is
  // over (while a parent is being deactivated no child may change its parent).
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Build;
  static engine::Routine ClearLater(engine::Ref<ClanListPanel> self);
  void StopClear();
  engine::Routine build_;
  engine::Routine clear_;
};

class ClanSearchPanel : public engine::MonoBehaviour {
 public:
  static constexpr int kStatusHidden = 0;
  static constexpr int kStatusInvalid = 1;
  static constexpr int kStatusEmpty = 3;
  static constexpr int kHeaderRecommended = 0;
  static constexpr int kHeaderResults = 1;
  static constexpr float kCaretWait = 0.01f;
  static constexpr float kCaretHeight = 0.7f;
  static constexpr const char* kInvalidStatus = "clan.search.invalid";
  static constexpr const char* kEmptyStatus = "clan.search.enter_name";
  static constexpr const char* kRecommendedHeader = "clan.search.recommended";
  static constexpr const char* kResultsHeader = "clan.search.results";
  static constexpr const char* kPrefabPath = "UI/Clans/ClanSearchPanel";
  static constexpr float kWidth = 800.0f;
  static constexpr float kHeight = 560.0f;
  static constexpr const char* kSearchCaption = "clan.search.button";
  static constexpr const char* kNothingFound = "clan.search.nothing";
  static engine::Color InputTint() { return engine::Color(244.0f / 255.0f, 241.0f / 255.0f, 204.0f / 255.0f, 1.0f); }

  engine::Ref<GameInputField> nameInput;
  engine::Ref<engine::Button> searchButton;
  engine::Ref<LabelAlias> statusLabel;
  engine::Ref<LabelAlias> headerLabel;
  engine::Ref<engine::GameObject> nothingFound;
  engine::Ref<ClanListPanel> list;
  engine::Ref<LayoutContainer> layout;
  engine::Ref<ClanRowView> rowPrefab;

  // What the panel asks of the clan services; each empty member is the game's (tests set them).
  struct Sources {
    std::function<std::int32_t(const std::string& name, bool required, std::function<void(const RequestResult&)>)> find;
    std::function<void(const protocol::ClanIdList& ids,
                       std::function<void(std::shared_ptr<const protocol::ShortClans>)> done)>
        shortClans;
  };
  Sources sources;

  // The panel template built by code (registered once).
  static engine::Ref<ClanSearchPanel> Prefab();
  // Builds the panel's parts (input, button, labels, list) where it has none.
  void EnsureParts();
  void Init();
  void ShowRecommended();
  void Search();
  void OnInputChanged(const std::string& text);
  void SetStatus(int mode);
  void SetHeaderMode(int mode);
  void OnFindResult(const RequestResult& result);
  void OnClansLoaded(std::shared_ptr<const protocol::ShortClans> clans);
  void OnLobbyChanged() { SetHeaderMode(headerMode_); }

  int StatusMode() const { return statusMode_; }
  int HeaderMode() const { return headerMode_; }
  bool IsDestroyed() const { return destroyed_; }
  std::string DumpState() const override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine CaretJob();
  void StopCaret();
  int statusMode_ = kStatusHidden;
  int headerMode_ = kHeaderResults;
  bool destroyed_ = false;
  bool lobbyHooked_ = false;
  bool writing_ = false;
  engine::Routine caret_;
  // Answers of the cache that arrive after the panel is gone find this false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The short clan cache's waiting callback of this panel (0: none).
  int cacheWait_ = 0;
};

// The clan window's list tab: a search panel over the page.
class ClanListPage : public TabPage {
 public:
  static constexpr int kCloseKey = 2;

  engine::Ref<engine::RectTransform> pageContainer;
  engine::Ref<UiElement> closeElement;
  engine::Ref<ClanSearchPanel> searchPanel;
  engine::Ref<ClanSearchPanel> searchPanelPrefab;

  // Makes the search panel inside the page, asks for the recommended clans and hands the close
  // element's press to the page's owner.
  void Init();
  // The shown clan does not matter here.
  void SetData(const std::any&) override {}
};

}  // namespace riposte
