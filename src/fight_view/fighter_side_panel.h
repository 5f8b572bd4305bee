#pragma once
// One fighter's widgets on the fight screen, held by the round timer: portrait, name, health
// bars and their segment count, meter, win pips and hit messages. It binds them to the
// fighter's loadout, forwards the fight's per-tick calls and reports the meter (key 0, a
// MeterEvent), the combo (key 1, a ComboReport) and its action (key 2, a bool).
#include <any>
#include <cstdint>
#include <string>

#include "fight/controller/fight_hosts.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight_view/effect_icon_row.h"
#include "fight_view/fighter_bars_view.h"
#include "fight_view/hit_message_stack.h"
#include "fight_view/meter_view.h"
#include "generic/event_map.h"
#include "ui/text/label_alias.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class MoveData;

class FighterSidePanel : public EventMap<const std::any&> {
 public:
  static constexpr int kMeterEventKey = 0;
  static constexpr int kComboEventKey = 1;
  static constexpr int kActionEventKey = 2;

  int32_t side = 0;
  engine::Ref<ResolutionImage> portrait;
  engine::Ref<FighterBarsView> bars;
  engine::Ref<LabelAlias> segmentLabel;
  engine::Ref<MeterView> meter;
  engine::Ref<ResolutionImage> meterLevelIcon;
  engine::Ref<WinPips> winPips;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<HitMessageStack> messages;
  engine::Ref<EffectIconRow> effectIcons;
  engine::Ref<engine::GameObject> debugButton;

  void Bind(FighterLoadout* loadout, bool showWins);
  void ResetRound();
  void Tick(bool clockRunning);
  void ViewTick();
  void RefreshSegments();
  void OnHit(const MoveData* move);
  void AddMeter(float x);
  void RaiseMeterEvent(int32_t value);
  void RaiseAction(bool value);
  void OnRoundEnd();

  void ShowFirstHit();
  void ShowHead();
  void ShowCritical();
  void ShowKnockdown();
  void ShowValue(int32_t n);
  void ShowCombo(int32_t count, int32_t extraTicks);
  void ClearMessages();
  void CountRoundWon();
  void SetHoldMessages(bool hold);
  SideStatisticsPtr GetStatistics() const;
  void SetStatistics(SideStatisticsPtr record);
  void SetBarsVisible(bool visible);
  void SetBarsHold(int32_t hold);
  bool HasNameLabel() const { return static_cast<bool>(nameLabel); }
  void SetNameColour(const engine::Color& colour);
  int32_t GetMeterLevel() const;
  std::string GetMeterLevelName() const;
  float GetMeterFill() const;
  int32_t GetMeterPeak() const;
  bool IsFresh() const { return fresh_; }
  void SetFresh(bool fresh) { fresh_ = fresh; }
  // The effect icon row (each fight tick, and as effects start, trigger and end).
  void UpdateEffects();
  void AddEffectIcon(const void* effect, const std::string& iconPath, const std::string& groupKey);
  void OnEffectTriggered(int32_t kind, const void* effect);
  void RemoveEffectIcon(const void* effect);
  void FadeOutEffectIcons();
  void ClearEffectIcons();

  FighterLoadout* GetLoadout() const { return loadout_; }
  bool GetShowWins() const { return showWins_; }

 private:
  void OnStackEvent(HubEvent& e);

  FighterLoadout* loadout_ = nullptr;
  bool showWins_ = true;
  bool fresh_ = false;
  EventBehaviour::Listener stackListener_;
  std::any meterEvent_ = MeterEvent{};  // raised every tick, so refilled in place, not made anew
};
using SidePanel = FighterSidePanel;

}  // namespace riposte
