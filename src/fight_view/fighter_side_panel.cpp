/*
 * Ties one fighter's loadout to a set of optional widgets and passes the fight's calls on to them;
 * a widget that is not set is skipped. Bind comes first, since it stores the loadout and hooks the
 * panel to the message stack. From then on Tick steps the bars, segment label and meter, while
 * ViewTick moves the messages. A hit changes the meter first, then the stack's level record, then
 * raises a meter event. Combo reports travel the other way, from the stack through OnStackEvent to
 * the panel's own listeners.
 */
#include "fight_view/fighter_side_panel.h"

#include "device/build_config.h"
#include "fight_view/hud_names.h"
#include "fight_view/internal/hud_text.h"

namespace riposte {

// The panel keeps the bare pointer and reads health and the win counter through it later, so the
// loadout must outlive the binding. Null is accepted: the portrait falls back to the side's and
// the name stays as it was. Set side before the call, because portrait, fallback name and message
// stack read it here.
void FighterSidePanel::Bind(FighterLoadout* loadout, bool showWins) {
  loadout_ = loadout;
  showWins_ = showWins;
  fresh_ = true;
  if (portrait) {
    portrait->SetPrefix(hud_names::kPortraitFolder);
    // A fighter without a portrait of its own shows its side's.
    const bool own = loadout_ && !loadout_->portraitText.empty();
    portrait->SetPath(own ? loadout_->portraitText
                          : std::string(side == 0 ? hud_names::kPlayerScheme : hud_names::kOpponentScheme));
    portrait->Reload();
  }
  if (bars) bars->Bind(loadout_);
  if (meter) meter->Setup(meterLevelIcon);
  if (showWins && winPips) winPips->Build(loadout_ ? loadout_->winsNeeded : 0);
  if (nameLabel && loadout_) {
    if (!loadout_->nameText.empty()) {
      nameLabel->SetText(loadout_->nameText);
    } else if (!loadout_->aliasText.empty()) {
      nameLabel->SetAlias(loadout_->aliasText);
    } else if (!loadout_->textD.empty()) {
      // A fighter without a shown name goes by its definition's display name.
      nameLabel->SetText(loadout_->textD);
    } else if (!loadout_->definitionId.empty()) {
      nameLabel->SetText(loadout_->definitionId);
    } else {
      // The player before naming a fighter: never an empty panel.
      nameLabel->SetAlias(side == 0 ? hud_names::kPlayerNameAlias : hud_names::kOpponentNameAlias);
    }
  }
  if (messages) {
    messages->SetSide(side);
    // Takes the listener of an earlier Bind off first; otherwise a combo report would be raised
    // once for each Bind.
    if (stackListener_) messages->RemoveListener(0, stackListener_);
    stackListener_ = EventBehaviour::Listener([this](HubEvent& e) { OnStackEvent(e); });
    messages->AddListener(0, stackListener_);
  }
  if (effectIcons) effectIcons->ApplySpacing();
  if (debugButton) debugButton->SetActive(BuildConfig::IsDebugMode());
  RefreshSegments();
}

// The stack sends combos under its key 0, which on this panel is the meter's, so they are raised
// again under key 1. For data of another type any_cast gives null and nothing is raised.
void FighterSidePanel::OnStackEvent(HubEvent& e) {
  if (const auto* report = std::any_cast<ComboReport>(&e.data())) {
    std::any arg = *report;
    Raise(kComboEventKey, arg);
  }
}

void FighterSidePanel::RefreshSegments() {
  if (!segmentLabel || !bars) return;
  const int32_t n = bars->SegmentOf(loadout_ ? loadout_->GetHealth() : 0.0f);
  if (n > 1) {
    segmentLabel->SetText(hud_text::Format(hud_names::kSegmentFormat, n));
    segmentLabel->gameObject()->SetActive(true);
  } else {
    // Every tick: a label already clear is left as it is, not rebuilt.
    if (!segmentLabel->GetText().empty()) segmentLabel->Clear();
    segmentLabel->gameObject()->SetActive(false);
  }
}

// Both targets get the loadout's present health, so that has to be restored before this call. A
// running combo is dropped without an end report.
void FighterSidePanel::ResetRound() {
  if (bars) {
    const float h = loadout_ ? loadout_->GetHealth() : 0.0f;
    bars->SetFrontTarget(0, h);
    bars->SetTrailTarget(0, h);
  }
  RefreshSegments();
  if (meter) meter->Reset();
  if (messages) messages->ResetCombo();
  fresh_ = true;
}

// With the clock stopped the bars still move, but the meter neither decays nor reports.
void FighterSidePanel::Tick(bool clockRunning) {
  if (bars) bars->Step();
  RefreshSegments();
  if (meter && meter->barStack) meter->barStack->StepBars();
  if (meter && clockRunning) {
    meter->Decay();
    RaiseMeterEvent(0);
  }
}

void FighterSidePanel::ViewTick() {
  if (messages) messages->Tick();
}

// The meter goes first so that the stack records the level this hit has reached. Without a meter
// the event still goes out, with level 0 and an empty name.
void FighterSidePanel::OnHit(const MoveData* move) {
  if (meter) meter->AddForMove(move);
  if (messages) messages->TrackLevel(GetMeterLevel(), GetMeterLevelName());
  RaiseMeterEvent(1);
}

void FighterSidePanel::AddMeter(float x) {
  if (!meter) return;
  meter->SetProgress(x);
  if (messages) messages->TrackLevel(GetMeterLevel(), GetMeterLevelName());
  RaiseMeterEvent(1);
}

// Value is 0 for the report of a tick and 1 after a hit or AddMeter. Listeners get a reference to
// the one event object that the next call overwrites, so they must copy what they want to keep.
void FighterSidePanel::RaiseMeterEvent(int32_t value) {
  auto* e = std::any_cast<MeterEvent>(&meterEvent_);
  if (!e) meterEvent_ = MeterEvent{}, e = std::any_cast<MeterEvent>(&meterEvent_);
  e->side = side;
  e->level = GetMeterLevel();
  e->levelName = GetMeterLevelName();
  e->fill = GetMeterFill();
  e->value = value;
  Raise(kMeterEventKey, meterEvent_);
}

void FighterSidePanel::RaiseAction(bool value) {
  std::any arg = value;
  Raise(kActionEventKey, arg);
}

// The counter is read at this moment, so it must be up to date before the call.
void FighterSidePanel::OnRoundEnd() {
  if (showWins_ && winPips && loadout_) winPips->MarkWon(loadout_->counter);
}

void FighterSidePanel::ShowFirstHit() {
  if (messages) messages->ShowFirstHit();
}
void FighterSidePanel::ShowHead() {
  if (messages) messages->ShowHead();
}
void FighterSidePanel::ShowCritical() {
  if (messages) messages->ShowCritical();
}
void FighterSidePanel::ShowKnockdown() {
  if (messages) messages->ShowKnockdown();
}
void FighterSidePanel::ShowValue(int32_t n) {
  if (messages) messages->ShowValue(n);
}
void FighterSidePanel::ShowCombo(int32_t count, int32_t extraTicks) {
  if (messages) messages->ShowCombo(count, extraTicks);
}
void FighterSidePanel::ClearMessages() {
  if (messages) messages->Clear();
}
void FighterSidePanel::CountRoundWon() {
  if (messages) messages->CountRoundWon();
}
// A value message is sticky in the stack and keeps running during the hold.
void FighterSidePanel::SetHoldMessages(bool hold) {
  if (messages) messages->SetHoldOthers(hold);
}

// Null when the panel has no message stack, so callers must check.
SideStatisticsPtr FighterSidePanel::GetStatistics() const {
  return messages ? messages->GetStatistics() : nullptr;
}

void FighterSidePanel::SetStatistics(SideStatisticsPtr record) {
  if (messages) messages->SetStatistics(std::move(record));
}

void FighterSidePanel::SetBarsVisible(bool visible) {
  if (bars) bars->gameObject()->SetActive(visible);
}

void FighterSidePanel::SetBarsHold(int32_t hold) {
  if (bars) bars->SetHold(hold != 0);
}

void FighterSidePanel::SetNameColour(const engine::Color& colour) {
  if (nameLabel) nameLabel->set_color(colour);
}

int32_t FighterSidePanel::GetMeterLevel() const { return meter ? meter->GetLevel() : 0; }
std::string FighterSidePanel::GetMeterLevelName() const { return meter ? meter->GetLevelName() : std::string(); }
float FighterSidePanel::GetMeterFill() const { return meter ? meter->GetLevelFill() : 0.0f; }
int32_t FighterSidePanel::GetMeterPeak() const { return meter ? meter->GetMaxLevel() : 0; }

void FighterSidePanel::UpdateEffects() {
  if (effectIcons) effectIcons->Tick();
}
void FighterSidePanel::AddEffectIcon(const void* effect, const std::string& iconPath, const std::string& groupKey) {
  if (effectIcons) effectIcons->AddIcon(effect, iconPath, groupKey);
}
void FighterSidePanel::OnEffectTriggered(int32_t kind, const void* effect) {
  if (effectIcons) effectIcons->OnEffectTriggered(effect, kind);
}
void FighterSidePanel::RemoveEffectIcon(const void* effect) {
  if (effectIcons) effectIcons->RemoveIcon(effect);
}
void FighterSidePanel::FadeOutEffectIcons() {
  if (effectIcons) effectIcons->FadeOutAll();
}
void FighterSidePanel::ClearEffectIcons() {
  if (effectIcons) effectIcons->ClearAll();
}

}  // namespace riposte
