/*
 * Fills the pre-fight panels from a map entry and its fight set-up, one Setup for each panel
 * class. The small reads at the top turn a missing saved state or record into 0, so the panels
 * need no such checks. Panels with two alternating views set firstView and secondView, apply them
 * and only then start the swap loop. The timed panel polls its set-up by key, and the online panel
 * has a developer button; both hand their entry back by dispatching kShowAgainKey, which leaves
 * the choice of panel to the receiver.
 */
#include "fight_view/entry_panels.h"

#include "content/items/shop_catalog.h"
#include "core/sound/sound_cues.h"
#include "device/build_config.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/internal/fight_setup_panel.h"
#include "fight_view/pre_fight_host.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/raid_node.h"
#include "profile/timed_entry.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

constexpr int kHelpTrigger = 23;

// An unset reference is skipped, so callers can pass parts a prefab leaves out.
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Switches the component's whole game object, so whatever else sits on that object goes with it. A
// Ref to a GameObject takes the plain overload above, which C++ prefers to an equally good
// template.
template <class T>
void SetShown(const engine::Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

// Only the first {0} is replaced: "x{0}" with 3 gives "x3". A format without the placeholder gets
// the number at its end instead of losing it.
std::string FillFormat(const char* format, int64_t value) {
  std::string text(format);
  const auto at = text.find("{0}");
  const std::string number = engine::FormatInt(value);
  if (at == std::string::npos) return text + number;
  return text.replace(at, 3, number);
}

float Rating(const FightSetupPtr& setup) { return static_cast<float>(GameRules::PredictFight(setup)); }

}  // namespace

// --- reads ---

int32_t EntryReads::Number(const MapNode& entry) {
  const auto& state = entry.GetProgress();
  return state ? state->GetPosition() : 0;
}

int32_t EntryReads::SavedCounter(const MapNode& entry) {
  const auto& state = entry.GetProgress();
  return state ? state->GetRunCount() : 0;
}

bool EntryReads::IsClosed(const MapNode& entry) { return entry.IsProgressFirstFlag(); }

int32_t EntryReads::Progress(const FightSetup& setup) { return setup.progress ? setup.progress->Count() : 0; }

// Only the first item piece decides, and a hidden one counts as no product. Without stage rewards
// the host is not asked at all.
bool EntryReads::HasCatalogProductReward(const FightSetup& setup) {
  if (setup.GetStageRewardCount() <= 0) return false;
  const FightEndHost& host = FightEndHost::Current();
  // The bundle stays in a local because the reference taken below points into it.
  const RewardBundle last = host.OpponentRewards(setup, host.PlayerLevel());
  if (last.itemPieces.empty() || !last.itemPieces.front()) return false;
  const auto& first = last.itemPieces.front();
  if (first->GetHidden()) return false;
  return ShopCatalog::Instance().FindById(first->itemId) != nullptr;
}

// For other types the answer is true without building any reward bundle.
bool EntryReads::ShowAmounts(const MapNode& entry, const FightSetup& setup) {
  const int32_t type = entry.GetType();
  if (type == 2 || type == 11 || type == 22) return !HasCatalogProductReward(setup);
  return true;
}

// --- FightSetupSummary ---

int FightSetupSummary::ModeFor(int32_t type) {
  if (type == 0) return 0;
  // Type 11 counts as a series here, while the other ladder types, 2 and 22, fall through to 1.
  if (type == 9 || type == 10 || type == 11 || type == 20) return 2;
  return 1;
}

void FightSetupSummary::Fill(const MapNode& entry, const FightSetup* setup) {
  if (modeIcon) modeIcon->SetMode(ModeFor(entry.GetType()));
  if (!opponentsLabel) return;
  // A null set-up counts as no opponents, which hides the label just as a single opponent does;
  // three opponents show "x3".
  const int32_t count = setup ? setup->CountOpponents() : 0;
  if (count > 1) {
    opponentsLabel->SetText(FillFormat(kOpponentsFormat, count));
    opponentsLabel->gameObject()->SetActive(true);
  } else {
    opponentsLabel->Clear();
    opponentsLabel->gameObject()->SetActive(false);
  }
}

// --- StageEntryPanel ---

void StageEntryPanel::Setup(MapNode& entry, const FightSetupPtr& setup) {
  const int32_t type = entry.GetType();
  if (titleLabel) {
    // Ladder entries show their own name, wrapped in the prefix and suffix, so "abc" becomes
    // "^abc^". Both branches set the label's mode, since one panel may be set up for a ladder
    // entry and later for another kind.
    if (type == 2 || type == 11 || type == 22) {
      titleLabel->gameObject()->SetActive(true);
      titleLabel->SetMode(1);
      titleLabel->SetAlias(std::string(EntryPanelTexts::kStagePrefix) + EntryReads::Name(entry) +
                           EntryPanelTexts::kStageSuffix);
    } else {
      // The panel's own title names the entry already: here stands its description, if any.
      titleLabel->SetMode(0);
      const std::string& description = entry.GetDescriptionAlias();
      // With no description the label is hidden and its old alias is left in place, unseen.
      titleLabel->gameObject()->SetActive(!description.empty());
      if (!description.empty()) titleLabel->SetAlias(description);
    }
  }
  ShowCount(entry);
  // Without a set-up this panel keeps its earlier content, although the title and count above have
  // been renewed.
  if (setupPanel && setup) setupPanel->Fill(-1, EntryReads::ShowAmounts(entry, *setup), setup.get());
}

void StageEntryPanel::ShowCount(const MapNode& entry) {
  if (!countLabel) return;
  // The counted type here is 20; FightEntryPanel counts types 10 and 11.
  const bool shown = entry.GetType() == 20;
  if (shown) countLabel->SetText(FillFormat(EntryPanelTexts::kCountFormat, EntryReads::SavedCounter(entry)));
  countLabel->gameObject()->SetActive(shown);
}

// --- TimedEntryPanel ---

void TimedEntryPanel::Setup(const MapNodePtr& entry, const TwoPartKey& key) {
  // Storing the entry is what arms UpdateTimer; a null entry leaves the timer idle.
  entry_ = entry;
  key_ = TwoPartKey(key.ToString());
  if (titleLabel && entry) {
    // The number is tested before the state, so an entry at 0 gets the first title even when its
    // state is 1.
    const char* alias = EntryReads::Number(*entry) == 0 ? EntryPanelTexts::kTimedTitleFirst
                        : entry->GetState() == 1        ? EntryPanelTexts::kTimedTitleDone
                                                        : EntryPanelTexts::kTimedTitleWait;
    titleLabel->SetAlias(alias);
  }
  // Blanked so that the previous entry's time does not stand here until the first UpdateTimer.
  if (countdownLabel) countdownLabel->SetText(std::string());
  const int32_t type = entry ? entry->GetType() : 0;
  SetShown(marker, type == 19 || type == 22);
}

// Looks the set-up up by key on every frame instead of holding a pointer, so a replaced or removed
// set-up is noticed.
void TimedEntryPanel::UpdateTimer() {
  if (!entry_) return;
  const FightSetupPtr setup = GameData::FindByKey(key_);
  // A set-up that is gone ends the wait like a ready one, as there is no time left to count.
  if (!setup || setup->IsReady()) {
    // Once: the offer panel chooses again, which hides or resets this panel.
    MapNodePtr entry = std::move(entry_);
    // entry_ is emptied before the dispatch, so a Setup run by the receiver can arm the panel
    // again without being overwritten afterwards. The any holds a MapNodePtr, and the receiver
    // must cast to exactly that type.
    Dispatch(kShowAgainKey, std::any(entry));
    return;
  }
  if (countdownLabel) countdownLabel->SetText(TimedEntryTexts::FormatCountdown(setup->SecondsUntilReady()));
}

void TimedEntryPanel::OnHelp() {
  SoundCues::Play1(1.0f);
  // The sound plays in either case; pending scripts run only when the trigger reports true.
  if (GameData::FireTrigger(kHelpTrigger)) GameData::RunPendingScripts();
}

// --- OnlineEntryPanel ---

void OnlineEntryPanel::Setup(const MapNodePtr& entry, const FightSetupPtr& setup) {
  // Stored even when null, which turns OnResetClick into a no-op.
  entry_ = entry;
  if (!entry) return;
  if (titleLabel && setup) titleLabel->SetAlias(setup->GetTitle());
  if (setupPanel && setup) setupPanel->Fill(-1, EntryReads::ShowAmounts(*entry, *setup), setup.get());
  // At number 0, or without a saved state, the badge is hidden and no fight prediction is made.
  const bool graded = EntryReads::Number(*entry) != 0;
  SetShown(gradeBadge, graded);
  if (graded && gradeBadge) gradeBadge->Show(Rating(setup));
  if (developerButton) {
    // Setup can run many times on one panel; without this, one click would call OnResetClick once
    // for each earlier Setup.
    developerButton->onClick().RemoveAllListeners();
    const bool on = entry->GetType() == 7 && BuildConfig::IsDebugMode();
    developerButton->gameObject()->SetActive(on);
    if (on) {
      // The listener holds a Ref and tests it before the call, rather than keeping a bare this.
      developerButton->onClick().AddListener([self = engine::Ref<OnlineEntryPanel>(this)]() {
        if (self) self->OnResetClick();
      });
    }
  }
}

void OnlineEntryPanel::OnResetClick() {
  if (!entry_ || !BuildConfig::IsDebugMode()) return;
  if (entry_->GetType() == 7) TimedEntry::RestartAll(false);
  // Unlike in the timed panel the entry is kept, so a further click works without a new Setup.
  Dispatch(kShowAgainKey, std::any(entry_));
}

// --- FightEntryPanel ---

void FightEntryPanel::Setup(const MapNode& entry, const FightSetupPtr& setup) {
  if (summary) summary->Fill(entry, setup.get());
  // Ends the loop of the previous entry before its views change. ShowTitleView starts a new one
  // only for types 1 and 10 with a title, so for other entries the view stays still.
  StopSwap();
  if (setup) ShowTitleView(entry, *setup);
  ShowCount(entry);
  if (setupPanel && setup) setupPanel->Fill(-1, EntryReads::ShowAmounts(entry, *setup), setup.get());
  const bool graded = EntryReads::Number(entry) != 0;
  SetShown(gradeBadge, graded);
  // Also when the title view has just hidden it: the loop's first fade then starts with both.
  if (gradeGroup) gradeGroup->set_alpha(1.0f);
  if (graded && gradeBadge) gradeBadge->Show(Rating(setup));
}

void FightEntryPanel::ShowTitleView(const MapNode& entry, const FightSetup& setup) {
  const int32_t type = entry.GetType();
  if (type != 1 && type != 10) {
    // No turns are taken here: the grade stands alone, at full alpha in case an earlier loop left
    // it faded.
    SetShown(titleLabel, false);
    if (gradeGroup) gradeGroup->set_alpha(1.0f);
    return;
  }
  const std::string title = setup.GetTitle();
  SetShown(titleLabel, !title.empty() && setup.IsReady());
  if (title.empty() || !titleLabel) return;
  titleLabel->SetAlias(title);
  // The label fades through its graphic and the grade through its canvas group; both views must be
  // set before ApplyViews and the loop use them.
  firstView = AlphaAccess::Of(engine::RefCast<engine::Graphic>(titleLabel));
  secondView = AlphaAccess::Of(gradeGroup);
  TakeFirstViewSwitch();
  ApplyViews();
  StartSwapLoop();
}

void FightEntryPanel::ShowCount(const MapNode& entry) {
  if (!countLabel) return;
  const int32_t type = entry.GetType();
  const bool shown = type == 10 || type == 11;
  if (shown) countLabel->SetText(FillFormat(EntryPanelTexts::kCountFormat, EntryReads::SavedCounter(entry)));
  countLabel->gameObject()->SetActive(shown);
}

// --- SeriesEntryPanel ---

void SeriesEntryPanel::Setup(const MapNode& entry, const FightSetupPtr& setup) {
  if (summary) summary->Fill(entry, setup.get());
  if (counterBar) counterBar->Show(entry.GetExtraText(), 0.0f);
  if (gradeBadge) gradeBadge->Show(Rating(setup));
  if (titleLabel && setup) titleLabel->SetAlias(setup->GetTitle());
  // Without an image name the picture is left as it was. The prefix is set before the path it
  // belongs to, and the native size is asked for last, once the picture is named.
  if (picture && !entry.GetImageName().empty()) {
    picture->SetPrefix(EntryPanelTexts::kSeriesPictureFolder);
    picture->SetPath(entry.GetImageName());
    picture->SetNativeSize();
  }
  // The loop starts here whatever the entry's type or title, unlike in FightEntryPanel.
  firstView = AlphaAccess::Of(engine::RefCast<engine::Graphic>(titleLabel));
  secondView = AlphaAccess::Of(gradeGroup);
  TakeFirstViewSwitch();
  ApplyViews();
  StartSwapLoop();
}

// FightEntryPanel has no such override and adds no sound to its swaps.
void SeriesEntryPanel::OnSwapped() { SoundCues::Play2(1.0f); }

// --- RaidEntryPanel ---

RaidEntry RaidEntryPanel::FactsOf(RaidNode& entry) {
  RaidEntry facts;
  facts.duration = entry.GetDuration();
  facts.level = entry.GetCountValue();
  // Setup loads the fights before it calls this; an empty list gives a null set-up.
  const auto& fights = entry.GetFights();
  facts.setup = fights.empty() ? nullptr : fights.front();
  // The settings' entries are the raid's stat steps: value, level.
  for (const RaidSettingsEntry& step : entry.GetSettingsList()) {
    // The order is turned round: a step with first 5 and third 120 becomes the record {120, 5,
    // ""}.
    facts.stats.push_back(RaidStatRecord{step.third, step.first, std::string()});
  }
  return facts;
}

void RaidEntryPanel::Setup(RaidNode& entry) {
  const bool ok = entry.CanEnter(PreFightHost::Current().Dan());
  entry.LoadAllFights();
  // A member, because the views are given its address and a local would be gone after Setup.
  facts_ = FactsOf(entry);
  TakeFirstViewSwitch();
  // Stopped before the branch, so a raid that cannot be entered does not inherit a running loop.
  StopSwap();
  if (ok) {
    if (statRows) {
      statRows->Reset();
      statRows->Fill(&facts_);
    }
    if (infoPanel) {
      infoPanel->Clear();
      infoPanel->Fill(&facts_);
    }
    firstView = AlphaAccess::Of(statGroup);
    secondView = AlphaAccess::Of(infoGroup);
    SetShown(requirementBlock, false);
    ApplyViews();
    StartSwapLoop();
  } else {
    // Must come before the refresh, which reads this member and not the node.
    requiredDan_ = entry.GetMinimumDan();
    RefreshRequirementText();
    // Once however often the panel is set up.
    Localization::LanguageChanged().Remove(this, &RaidEntryPanel::RefreshRequirementText);
    // The handler stays until OnDestroy, even if a later raid can be entered; a refresh then only
    // rewrites text in the hidden block.
    Localization::LanguageChanged().Add(this, &RaidEntryPanel::RefreshRequirementText);
    if (requiredDanLabel) requiredDanLabel->SetText(engine::FormatInt(entry.GetMinimumDan()));
    SetShown(requirementBlock, true);
    SetShown(requiredDanLabel, true);
  }
  // Set on both paths, since one panel may go from an open raid to a barred one and back.
  SetShown(infoPanel, ok);
  SetShown(statRows, ok);
  if (requiredDanLabel) requiredDanLabel->set_color(UiPalette::TextColor());
}

// Works from the stored dan because a language change arrives without a node.
void RaidEntryPanel::RefreshRequirementText() {
  if (!requirementSentence) return;
  requirementSentence->SetText(Localization::Get(EntryPanelTexts::kRaidRequirement, {engine::FormatInt(requiredDan_)}));
}

void RaidEntryPanel::OnSwapped() { SoundCues::Play2(1.0f); }

void RaidEntryPanel::OnDestroy() {
  // Without this the language event would still call a destroyed panel; it runs even when nothing
  // was added.
  Localization::LanguageChanged().Remove(this, &RaidEntryPanel::RefreshRequirementText);
  SwapViewPanel::OnDestroy();
}

}  // namespace riposte
