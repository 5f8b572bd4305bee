/*
 * Sends a raid fight's result to the server and then shows what came of it, as a state machine
 * that Tick moves on step by step. Connect picks the first state; once connected, Send takes the
 * request from the subclass, OnReply sorts the answer into pages or a dialog, and kStateFinished
 * leads to Finish, which asks to leave the fight screen. The two runners differ in their request,
 * command, error dialog and order of pages. Replies, dialogs and pages come back through callbacks
 * that check state_ before they act.
 */
#include "online/raids/raid_result_runner.h"

#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight/fighter/cheat_switches.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/fight_hud_prefabs.h"
#include "fight_view/hud_names.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "generic/object_util.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_session.h"
#include "online/quests/daily_quest_reward_page.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_result_requests.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "rules/raid_round_report.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

using protocol::Command;

// ---- the session ----

bool RaidResultSession::IsConnecting() const {
  // Having no client counts as not connecting. IsConnected answers the same way, so with no client
  // Connect falls through to Reconnect, which goes through Instance instead.
  const auto client = OnlineClient::Existing();
  return client && client->IsConnectingNow();
}

bool RaidResultSession::IsConnected() const {
  const auto client = OnlineClient::Existing();
  return client && client->IsConnectedFlag();
}

void RaidResultSession::Reconnect() { OnlineClient::Instance()->Reconnect(); }

void RaidResultSession::Stop() {
  if (const auto client = OnlineClient::Existing()) client->Stop();
}

std::int32_t RaidResultSession::Send(std::string_view command, const protocol::Message& message,
                                     ResultHandler callback) {
  // The fight screen waits on the answer: it ends within the command's time-out.
  return OnlineClient::SendWithTimeout(command, message, std::move(callback));
}

// ---- the base ----

void RaidResultRunner::Begin(const FightRewardSummary& summary) {
  ResultPanelBase::Show(summary);
  outcome_ = summary.outcomeCode;
  if (resultImage) {
    // Any outcome other than 1 or 3 gets the lost picture, an unexpected code included.
    resultImage->SetPath(summary.IsOutcome1() ? wonImage : summary.IsOutcome3() ? drawImage : lostImage);
    resultImage->Reload();
  }
  Connect();
  flow_.Start();
}

void RaidResultRunner::Update() { flow_.Advance(engine::Time::deltaTime()); }

void RaidResultRunner::OnDestroy() {
  flow_.Stop();
  // The answer or a dialog may still come: the callbacks hold references that are null by then.
  ResultPanelBase::OnDestroy();
}

// The dialog part appears once OnReply has chosen a code other than 0, and the page part while a
// page is open.
std::string RaidResultRunner::DumpState() const {
  std::string out = "state=" + std::to_string(state_);
  if (dialogCode_ != 0) out += " dialog=" + std::to_string(dialogCode_);
  if (page_) out += " page=" + page_->gameObject()->name();
  return out;
}

void RaidResultRunner::SetBlocker(bool shown) {
  if (blocker) blocker->SetActive(shown);
}

// Runs at the start and again when the player chooses to retry. An attempt already under way is
// joined rather than restarted, and Reconnect is called only when the session is neither
// connecting nor connected. The blocker raised here stays up until a reply is handled or the
// connection message is shown.
void RaidResultRunner::Connect() {
  SetBlocker(true);
  if (session->IsConnecting()) {
    state_ = kStateConnecting;
  } else if (session->IsConnected()) {
    state_ = kStateConnected;
  } else {
    session->Reconnect();
    state_ = kStateConnecting;
  }
}

void RaidResultRunner::Tick() {
  switch (state_) {
    case kStateConnecting:
      // The wait lasts as long as the session says it is connecting; no limit is counted here.
      // Once that ends, the connected flag tells success from failure.
      if (session->IsConnecting()) return;
      if (session->IsConnected()) {
        state_ = kStateConnected;
      } else {
        ShowConnectionFailed();
      }
      return;
    case kStateConnected:
      Send();
      return;
    // Tick does not leave these states itself: Connect moves on from 0, and the reply or the
    // dialog's callback from the other two.
    case 0:
    case kStateWaiting:
    case kStateDialog:
      return;
    case kStatePages:
      // The flag makes NextPage run once per page. It is cleared before the page is made, so the
      // steps while the page is open return here, and ClosePage sets it again.
      if (!pagePending_) return;
      pagePending_ = false;
      // With the cheat console enabled no page is made and the runner goes on to finish. A null
      // from NextPage does the same, so it means the end of the pages, not one page to skip.
      page_ = CheatConsole::IsEnabled() ? nullptr : NextPage();
      if (page_) {
        page_->Done().AddListener(this, &RaidResultRunner::OnPageDone);
        UiManager::Instance().ReportUiEvent(page_->gameObject()->name(), kPageSection);
      } else {
        state_ = kStateFinished;
      }
      return;
    case kStateFinished:
      Finish();
      return;
    case kStateFailed:
      ShowServerError();
      return;
    default:
      Log::Error("Raid result: unknown state " + std::to_string(state_));
      // An unknown state leaves the fight rather than holding the player on a screen that no
      // longer moves.
      Finish();
      return;
  }
}

void RaidResultRunner::ShowConnectionFailed() {
  const engine::Ref<RaidResultRunner> self(this);
  const auto box = WindowHelpers::ShowMessageBox(kConnectionTitleAlias, kConnectionTextAlias, std::string(kRetryAlias),
                                                 std::string(kLeaveAlias), [self](const WindowResult& result) {
                                                   if (self) self->OnConnectionDialog(result);
                                                 });
  SetBlocker(false);
  // Without a box nothing would ever answer: the player leaves the fight instead.
  if (!box) {
    Log::Error("Raid result: the connection message could not open");
    state_ = kStateFinished;
    return;
  }
  // OnConnectionDialog ignores an answer in any other state, so the buttons work only once this is
  // set.
  state_ = kStateDialog;
}

void RaidResultRunner::ShowNoAnswer() {
  // The battle comes back after the fight, asked for again: it shows whether the result counted.
  RaidClient& raids = RaidClient::Instance();
  // The request needs the battle's id, so without a known battle nothing is asked for and only the
  // message is shown.
  if (const auto& battle = raids.Battle()) {
    raids.SetShowBattleOnNextScreen(true);
    raids.RequestBattleInfo(battle->get_battle_id());
  }
  const engine::Ref<RaidResultRunner> self(this);
  // There is one button, and whatever the result, it leads out of the fight. Unlike the connection
  // message, this one has no way back to Connect, so a result the server may already have counted
  // is not sent a second time from here.
  const auto box = WindowHelpers::ShowMessageBox(kNoAnswerTitleAlias, kNoAnswerTextAlias, std::string(kLeaveAlias),
                                                 std::nullopt, [self](const WindowResult&) {
                                                   if (self) self->OnDialogClosed();
                                                 });
  state_ = box ? kStateDialog : kStateFinished;
}

void RaidResultRunner::OnConnectionDialog(const WindowResult& result) {
  if (state_ != kStateDialog) return;
  // Result 1 is the retry; every other value stops the session and leaves. The retry goes through
  // the connection states again and reaches Send with the request built earlier.
  if (result == 1) {
    Connect();
    return;
  }
  session->Stop();
  state_ = kStateFinished;
}

void RaidResultRunner::Send() {
  // The request is built at the first send and then kept, so a retry sends the same object and not
  // a new reading of the round's numbers. A null request ends the runner with nothing sent.
  if (!request_) request_ = CreateRequest();
  if (!request_) {
    state_ = kStateFinished;
    return;
  }
  const engine::Ref<RaidResultRunner> self(this);
  const std::int32_t id = session->Send(GetCommand(), *request_, [self](const RequestResult& result) {
    if (self) self->OnReply(result);
  });
  // Set before the id is checked, because ShowConnectionFailed moves the state on to the dialog or
  // the finish. Setting it afterwards would put the runner back to waiting for a reply that does
  // not come.
  state_ = kStateWaiting;
  // A request the session could not send never answers: treat it as a lost connection.
  if (id < 0) {
    Log::Error("Raid result: the request could not be sent");
    ShowConnectionFailed();
  }
}

void RaidResultRunner::OnReply(const RequestResult& result) {
  // The first reply moves the state away from waiting, so a second call for the same request is
  // dropped here.
  if (state_ != kStateWaiting) return;
  SetBlocker(false);
  // A success whose body could not be read says no more than a lost answer: it may count.
  if (result.IsOk() && !result.GetPayloadObject()) {
    ShowNoAnswer();
    return;
  }
  if (result.IsOk()) {
    // Comes before the state change, so the damage flag, reward and first page step are in place
    // when Tick asks for a page. The pages follow even when OnSuccess could do no more than log an
    // error.
    OnSuccess(result);
    state_ = kStatePages;
    pagePending_ = true;
    return;
  }
  // Has to stand before the client error check below: a time-out that got there could be offered a
  // retry.
  if (result.IsTimeout()) {
    // The server may have taken the request: nothing is told as failed, the player leaves.
    ShowNoAnswer();
    return;
  }
  const int code = result.GetCode();
  // Both codes share one dialog and are tested ahead of the connection, so a battle that is gone
  // is reported as such even if the connection has dropped since.
  if (code == kBattleNotFound || code == kBattleIsOver) {
    dialogCode_ = kBattleGoneDialog;
  } else if (result.IsClientError() && !session->IsConnected()) {
    // The connection went while the request waited: the player may connect again.
    ShowConnectionFailed();
    // ShowConnectionFailed has already set the state. Falling through would overwrite it with
    // kStateFailed, and the next step would open a second dialog over the first.
    return;
  } else {
    // A general failure, a time-out, a cancel or a code without a dialog of its own: the
    // runner's own dialog, so that one always opens and answers.
    dialogCode_ = GetErrorCode(result);
  }
  // The dialog is not opened inside the reply: the next Tick finds this state and calls
  // ShowServerError with the code chosen above.
  state_ = kStateFailed;
}

void RaidResultRunner::ShowServerError() {
  const engine::Ref<RaidResultRunner> self(this);
  const bool shown = ServerErrorDialog::ShowOnceWithCallback(dialogCode_, [self](const WindowResult&) {
    if (self) self->OnDialogClosed();
  });
  // The console shows no dialog, and a code already open keeps its own callback: go on at once.
  state_ = shown ? kStateDialog : kStateFinished;
}

void RaidResultRunner::OnDialogClosed() {
  if (state_ == kStateDialog) state_ = kStateFinished;
}

void RaidResultRunner::OnPageDone() {
  if (state_ == kStatePages) ClosePage();
}

// The listeners go before the object does, so a closing page cannot report itself done again. The
// next page is not made here, inside the old page's own event, but by the next Tick, which sees
// pagePending_.
void RaidResultRunner::ClosePage() {
  if (page_) {
    page_->Done().RemoveAllListeners();
    ObjectUtil::DestroyAndDeactivate(page_->gameObject());
    page_ = nullptr;
  }
  pagePending_ = true;
}

void RaidResultRunner::Finish() {
  ++leaveRequests_;
  // Asked again at every step until the screen change takes the runner away.
  FightEndHost::Current().LeaveFightScreen(record_.summary);
}

// ---- the round report ----

std::shared_ptr<protocol::RaidBattleFinishRoundRequest> RaidRoundReportRunner::BuildRequest(
    const RaidRoundReport& report) {
  return RaidResultRequests::RoundReport(report);
}

// The counter is the case NextPage takes next. Outcome 2 starts at 0 and runs boss, damage,
// quests; any other outcome starts at 1 and runs damage, quests.
void RaidRoundReportRunner::Begin(const FightRewardSummary& summary) {
  RaidResultRunner::Begin(summary);
  // A lost round starts with the boss page.
  pageCounter_ = summary.outcomeCode == 2 ? 0 : 1;
}

// Reads the current round report when first sent, not in Begin. The cheat console is handed the
// same object that goes to the server, not a copy.
std::shared_ptr<protocol::Message> RaidRoundReportRunner::CreateRequest() {
  auto request = BuildRequest(RaidRoundReport::Current());
  if (CheatConsole::IsEnabled()) CheatConsole::SetLastRoundReport(request);
  return request;
}

std::string_view RaidRoundReportRunner::GetCommand() const { return Command::FinishRaidRound; }

// The reply's own code is not used: whatever general failure OnReply passes in, this runner shows
// its one fixed dialog.
int RaidRoundReportRunner::GetErrorCode(const RequestResult& result) const {
  (void)result;
  return kErrorCode;
}

void RaidRoundReportRunner::OnSuccess(const RequestResult& result) {
  const auto answer = result.GetPayload<protocol::RaidBattleFinishRoundResponse>();
  // OnReply has already turned away a reply without a payload object, so this catches one that
  // does not read as this response. The pages still follow, with damageAccepted_ as it was.
  if (!answer) {
    Log::Error("Raid result: the round's answer has no body");
    return;
  }
  RaidClient& raids = RaidClient::Instance();
  raids.ApplyBattleInfo(answer->get_battle_info(), RaidClient::TimeOf(answer->get_cool_down_finish_time()));
  raids.SetShowBattleOnNextScreen(true);
  if (answer->get_player()) PlayerState::Apply(answer->get_player());
  damageAccepted_ = answer->get_damage_accepted();
}

engine::Ref<ResultPage> RaidRoundReportRunner::NextPage() {
  // Counted up before the page is made, so each call takes a later case. After the quests the
  // counter is 3, which falls to the default and ends the pages.
  const int counter = pageCounter_++;
  switch (counter) {
    case 0: {
      auto page = MakePage<RaidBossPage>(bossPagePrefab);
      if (page) page->Fill(RaidClient::Instance().Battle().get());
      return page;
    }
    case 1: {
      auto page = MakePage<RaidDamagePage>(damagePagePrefab);
      if (page) page->Fill(damageAccepted_);
      return page;
    }
    case 2: {
      const auto quests = OnlineServices::Current().Quests();
      if (!quests || !quests->HasQuestsToShow()) return nullptr;
      auto page = MakePage<DailyQuestRewardPage>(dailyQuestsPagePrefab);
      if (page) page->Show();
      return page;
    }
    default:
      return nullptr;
  }
}

// ---- the player's finish ----

std::shared_ptr<protocol::RaidBattlePlayerFinishRequest> RaidPlayerFinishRunner::BuildRequest(
    const RaidRoundReport& report, bool finalRoundWin) {
  return RaidResultRequests::PlayerFinish(report, finalRoundWin);
}

std::shared_ptr<protocol::Message> RaidPlayerFinishRunner::CreateRequest() {
  // Only outcome 1 is sent as a win of the final round; 2 and every other value go out as false.
  return BuildRequest(RaidRoundReport::Current(), GetOutcome() == 1);
}

std::string_view RaidPlayerFinishRunner::GetCommand() const { return Command::FinishRaidBattle; }

int RaidPlayerFinishRunner::GetErrorCode(const RequestResult& result) const {
  (void)result;
  return kErrorCode;
}

// Picks where in PageOfStep the pages start: 10 for outcome 2, 7 for any other outcome but 1, and
// for a win 1 with a reward or 13 without. Only a win reads the answer's battle here; the other
// outcomes hand the whole reply to PlayerState.
void RaidPlayerFinishRunner::OnSuccess(const RequestResult& result) {
  if (GetOutcome() == 2) {
    PlayerState::OnRaidPlayerFinished(result);
    pageStep_ = 10;
    return;
  }
  if (GetOutcome() != 1) {
    PlayerState::OnRaidPlayerFinished(result);
    pageStep_ = 7;
    return;
  }
  const auto answer = result.GetPayload<protocol::RaidBattlePlayerFinishResponse>();
  if (answer && answer->get_player()) PlayerState::Apply(answer->get_player());
  battle_ = answer ? answer->get_battle_info() : nullptr;
  RaidClient& raids = RaidClient::Instance();
  raids.ApplyBattleInfo(battle_, std::nullopt);
  const RaidResultRequests::WonFinish read = RaidResultRequests::ReadWonFinish(battle_.get());
  place_ = read.place;
  if (read.reward) {
    reward_ = read.reward;
    pageStep_ = 1;
  } else {
    pageStep_ = 13;
    Log::Error("Raid result: the won battle's answer holds no reward for the player");
  }
}

// The steps form separate runs: 1 to 4 after a win, and 7, 10 and 13 as single pages. The gaps
// between them matter: 5, 8, 11 and 14 have no case, so they set finished and end the run instead
// of sliding into the next one. A null with finished false means that this step has nothing to
// show.
engine::Ref<ResultPage> RaidPlayerFinishRunner::PageOfStep(int step, bool& finished) {
  finished = false;
  const protocol::Loot* loot = reward_ ? reward_->get_loot().get() : nullptr;
  switch (step) {
    case 1: {
      if (!reward_) return nullptr;
      auto page = MakePage<RewardPage>(rewardPagePrefab);
      if (page) page->Fill(reward_.get(), place_);
      return page;
    }
    case 2: {
      // An absent name counts as an empty one, so the lookup below dereferences a name that is
      // present.
      if (!loot || loot->get_loot_container_name().value_or("").empty()) return nullptr;
      const auto content = GameContent::Service();
      // The conditional yields a temporary, which the const reference keeps alive to the end of
      // this case, so the definition found through it can still be read below.
      const auto& table = content ? content->GetLootContainers() : nullptr;
      const LootContainerDef* container = table ? table->FindByName(*loot->get_loot_container_name()) : nullptr;
      if (!container) return nullptr;
      // The definition's id stands in for a missing image name: with id "a" and no image name the
      // key is "a". Only when both are empty is the page skipped.
      const std::string key = container->imageName.empty() ? container->id : container->imageName;
      if (key.empty()) return nullptr;
      auto page = MakePage<LootContainerPage>(lootContainerPagePrefab);
      if (page) page->Fill(container->id, key);
      return page;
    }
    case 3: {
      // One filled list is enough for the page; it is skipped when both are empty or there is no
      // loot at all.
      if (!loot || (loot->get_currencies().empty() && loot->get_consumables().empty())) return nullptr;
      auto page = MakePage<LootItemsPage>(lootItemsPagePrefab);
      if (page) page->Fill(reward_.get());
      return page;
    }
    case 4: {
      const auto quests = OnlineServices::Current().Quests();
      if (!quests || !quests->HasQuestsToShow()) return nullptr;
      auto page = MakePage<DailyQuestRewardPage>(dailyQuestsPagePrefab);
      if (page) page->Show();
      return page;
    }
    case 7: {
      auto page = MakePage<MessagePage>(messagePagePrefab);
      if (page) page->Fill(kMessageTextAlias, kMessageCaptionAlias, true);
      return page;
    }
    case 10: {
      auto page = MakePage<BattleOverPage>(battleOverPagePrefab);
      if (page) page->Fill(RaidClient::BattleOverTextAlias(RandomUtils::Range(1, 6)));
      return page;
    }
    case 13: {
      auto page = MakePage<MessagePage>(messagePagePrefab);
      // Uses the text belonging to this runner's own error code, so a win without a reward reads
      // like its general failure. It has no caption, and the button is not moved.
      if (page) page->Fill(ServerErrorDialog::TextsFor(kErrorCode).text, std::string(), false);
      return page;
    }
    default:
      finished = true;
      return nullptr;
  }
}

// Take a win whose loot has currencies but no container, with no quests to show. The first call
// gives step 1, the reward. The second finds nothing at 2 and gives 3, the items. The third finds
// nothing at 4, reaches 5, which finishes, and returns null.
engine::Ref<ResultPage> RaidPlayerFinishRunner::NextPage() {
  // Steps that show nothing move on at once; the steps past the table finish.
  for (;;) {
    const int step = pageStep_++;
    bool finished = false;
    auto page = PageOfStep(step, finished);
    if (page || finished) return page;
    if (step == 7 || step == 10 || step == 13) return nullptr;  // always-shown step without its prefab
  }
}

// ---- prefabs ----

namespace {

namespace bp = prefab_kit;

// Adds what both runners share: the outcome label, the blocker and the parent for the pages. The
// root is stretched over its own parent by anchors at opposite corners and no extra size.
void BuildRunnerParts(engine::GameObject& root, RaidResultRunner& runner) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  runner.outcomeLabel = bp::Label(root.transform(), "Outcome", {600.0f, 90.0f}, {0.0f, 420.0f}, 64,
                                  engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  auto blocker = bp::Child(root.transform(), "Blocker", {0.0f, 0.0f}, {0.0f, 0.0f});
  auto blockerRect = blocker->GetComponent<engine::RectTransform>();
  blockerRect->set_anchorMin({0.0f, 0.0f});
  blockerRect->set_anchorMax({1.0f, 1.0f});
  bp::Plain(blocker, engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
  // Hidden until Connect raises it through SetBlocker.
  blocker->SetActive(false);
  runner.blocker = blocker;
  runner.pageParent = root.transform();
}

// Fills in the three page prefabs that this runner's NextPage asks for; a page added there needs
// its prefab set here too.
void BuildRoundReportRunner(engine::GameObject& root) {
  auto runner = root.AddComponent<RaidRoundReportRunner>();
  BuildRunnerParts(root, *runner);
  runner->bossPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kBossPage);
  runner->damagePagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kDamagePage);
  runner->dailyQuestsPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kDailyQuestsPage);
}

void BuildPlayerFinishRunner(engine::GameObject& root) {
  auto runner = root.AddComponent<RaidPlayerFinishRunner>();
  BuildRunnerParts(root, *runner);
  runner->rewardPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kRewardPage);
  runner->lootContainerPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kLootContainerPage);
  runner->lootItemsPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kLootItemsPage);
  runner->dailyQuestsPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kDailyQuestsPage);
  // This one prefab serves two steps, 7 and 13, which fill it with different texts.
  runner->messagePagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kMessagePage);
  runner->battleOverPagePrefab = engine::Prefabs::Template(RaidResultPagePrefabs::kBattleOverPage);
}

}  // namespace

void RaidResultPrefabs::Register() {
  // The pages come first because the two runner builders look up their templates by these paths.
  RaidResultPagePrefabs::Register();
  // Over the fight screen's outcome panels of the same paths.
  engine::Prefabs::Register(hud_names::kResultCPrefab, "ResultPanelC", BuildRoundReportRunner);
  engine::Prefabs::Register(hud_names::kResultDPrefab, "ResultPanelD", BuildPlayerFinishRunner);
}

}  // namespace riposte
