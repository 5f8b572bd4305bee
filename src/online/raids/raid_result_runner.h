#pragma once
// After a raid round the fight screen shows one of these in place of its result panel: it makes
// sure the session is connected, sends one request (the round's report, or the player's finish
// once the battle is won for them), applies the answer, shows the result pages one after another
// and leaves the fight screen. Every path ends in leaving: a failed answer shows its dialog and a
// lost connection the connection message first. Steps run on a 0.1 s request loop. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fight_view/result_panels.h"
#include "online/raids/raid_result_pages.h"
#include "online/raids/server_request_flow.h"
#include "online/session/request_result.h"
#include "protocol/raid_messages.h"
#include "ui/windows/window_base.h"

namespace riposte {

class ResolutionImage;
struct RaidRoundReport;

// What the runners need of the online session; the default is the one online client.
class RaidResultSession {
 public:
  virtual ~RaidResultSession() = default;
  virtual bool IsConnecting() const;
  virtual bool IsConnected() const;
  virtual void Reconnect();
  virtual void Stop();
  // The request id, or -1 when nothing was sent (the callback is then never called).
  virtual std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler callback);
};

class RaidResultRunner : public ResultPanelBase {
 public:
  static constexpr int kStateConnecting = 1;
  static constexpr int kStateConnected = 2;
  static constexpr int kStateWaiting = 3;
  static constexpr int kStatePages = 4;
  static constexpr int kStateFinished = 5;
  static constexpr int kStateFailed = 6;
  static constexpr int kStateDialog = 7;
  // The dialog of a battle that is gone or over, for either request.
  static constexpr int kBattleGoneDialog = 10694;
  static constexpr int kBattleNotFound = 10001;
  static constexpr int kBattleIsOver = 10002;

  static constexpr const char* kConnectionTitleAlias = "online.connection_lost_title";
  static constexpr const char* kConnectionTextAlias = "online.error_text.10698";
  static constexpr const char* kRetryAlias = "raid.result.retry";
  static constexpr const char* kLeaveAlias = "raid.result.leave";
  // The answer did not come within the time-out: it may have been taken.
  static constexpr const char* kNoAnswerTitleAlias = "raid.result.no_answer_title";
  static constexpr const char* kNoAnswerTextAlias = "raid.result.no_answer";
  // The section of the interface events that name each page as it opens.
  static constexpr const char* kPageSection = "raid_result";

  std::string wonImage = "ui/fight/outcome_won";
  std::string lostImage = "ui/fight/outcome_lost";
  std::string drawImage = "ui/fight/outcome_draw";
  engine::Ref<ResolutionImage> resultImage;
  // Shown while connecting and sending.
  engine::Ref<engine::GameObject> blocker;
  engine::Ref<engine::Transform> pageParent;
  // The session the runner talks through; tests put their own in before Show.
  std::shared_ptr<RaidResultSession> session = std::make_shared<RaidResultSession>();

  // The fight screen's call for the finished round.
  void Show(const FightRewardSummary& summary) override { Begin(summary); }
  virtual void Begin(const FightRewardSummary& summary);
  void Tick();
  void Update() override;
  void OnDestroy() override;
  std::string DumpState() const override;

  void OnReply(const RequestResult& result);
  void OnConnectionDialog(const WindowResult& result);
  void OnDialogClosed();
  void OnPageDone();

  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }
  int GetDialogCode() const { return dialogCode_; }
  bool IsPagePending() const { return pagePending_; }
  bool IsBlockerShown() const { return blocker && blocker->activeSelf(); }
  const engine::Ref<ResultPage>& CurrentPage() const { return page_; }
  const std::shared_ptr<protocol::Message>& Request() const { return request_; }
  int GetOutcome() const { return outcome_; }
  // Times the runner asked to leave the fight screen.
  int LeaveRequests() const { return leaveRequests_; }

 protected:
  virtual std::shared_ptr<protocol::Message> CreateRequest() = 0;
  virtual std::string_view GetCommand() const = 0;
  virtual void OnSuccess(const RequestResult& result) = 0;
  // The dialog of a general failure, and of any failure the server has no dialog of its own for.
  virtual int GetErrorCode(const RequestResult& result) const = 0;
  virtual engine::Ref<ResultPage> NextPage() = 0;

  // An instance of the page prefab under the page parent, or none.
  template <class Page>
  engine::Ref<Page> MakePage(const engine::Ref<engine::GameObject>& prefab) {
    if (!prefab) return nullptr;
    auto go = engine::Object::Instantiate(prefab, pageParent ? pageParent : transform(), false);
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
    return go->GetComponent<Page>();
  }

 private:
  void Connect();
  void ShowConnectionFailed();
  void ShowNoAnswer();
  void Send();
  void ShowServerError();
  void ClosePage();
  void Finish();
  void SetBlocker(bool shown);

  ServerRequestFlow flow_{[this] { Tick(); }};
  int state_ = 0;
  std::shared_ptr<protocol::Message> request_;
  bool pagePending_ = false;
  int dialogCode_ = 0;
  int outcome_ = -2;
  engine::Ref<ResultPage> page_;
  int leaveRequests_ = 0;
};

class RaidRoundReportRunner : public RaidResultRunner {
 public:
  static constexpr int kErrorCode = 10693;

  engine::Ref<engine::GameObject> bossPagePrefab;
  engine::Ref<engine::GameObject> damagePagePrefab;
  engine::Ref<engine::GameObject> dailyQuestsPagePrefab;

  void Begin(const FightRewardSummary& summary) override;
  int GetPageCounter() const { return pageCounter_; }
  bool IsDamageAccepted() const { return damageAccepted_; }

  // The round's report as sent: the consumable only when it was spent.
  static std::shared_ptr<protocol::RaidBattleFinishRoundRequest> BuildRequest(const RaidRoundReport& report);

 protected:
  std::shared_ptr<protocol::Message> CreateRequest() override;
  std::string_view GetCommand() const override;
  void OnSuccess(const RequestResult& result) override;
  int GetErrorCode(const RequestResult& result) const override;
  engine::Ref<ResultPage> NextPage() override;

 private:
  int pageCounter_ = 0;
  bool damageAccepted_ = false;
};

class RaidPlayerFinishRunner : public RaidResultRunner {
 public:
  static constexpr int kErrorCode = 10695;
  static constexpr const char* kMessageTextAlias = "raid.result.message";
  static constexpr const char* kMessageCaptionAlias = "raid.result.continue";

  engine::Ref<engine::GameObject> rewardPagePrefab;
  engine::Ref<engine::GameObject> lootContainerPagePrefab;
  engine::Ref<engine::GameObject> lootItemsPagePrefab;
  engine::Ref<engine::GameObject> dailyQuestsPagePrefab;
  engine::Ref<engine::GameObject> messagePagePrefab;
  engine::Ref<engine::GameObject> battleOverPagePrefab;

  int GetPageStep() const { return pageStep_; }
  std::int32_t GetPlace() const { return place_; }
  const std::shared_ptr<protocol::BattleReward>& GetReward() const { return reward_; }

  static std::shared_ptr<protocol::RaidBattlePlayerFinishRequest> BuildRequest(const RaidRoundReport& report,
                                                                               bool finalRoundWin);

 protected:
  std::shared_ptr<protocol::Message> CreateRequest() override;
  std::string_view GetCommand() const override;
  void OnSuccess(const RequestResult& result) override;
  int GetErrorCode(const RequestResult& result) const override;
  engine::Ref<ResultPage> NextPage() override;

 private:
  // The page of the step, or none when the step shows nothing.
  engine::Ref<ResultPage> PageOfStep(int step, bool& finished);

  int pageStep_ = 0;
  std::shared_ptr<protocol::RaidBattleInfo> battle_;
  std::shared_ptr<protocol::BattleReward> reward_;
  std::int32_t place_ = 0;
};

// The fight screen's two raid result prefabs, built by code over the outcome panels' paths.
struct RaidResultPrefabs {
  static void Register();
};

}  // namespace riposte
