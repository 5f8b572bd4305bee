#pragma once
// The controller's calls on its fighters, gathered in one place: the controller's flow reads as
// its step lists, and the fighter's own operations stay behind this seam.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/points.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class Fighter;
class FightController;
class MoveBuilder;
class MoveData;
class AttackInterval;
class MoveComponent;
class AttackInterval;
class ControlProfile;

namespace fighter_ops {

// A new main fighter for the loadout (no parent), its moves from `moves`; null when none can
// be made.
std::shared_ptr<Fighter> Make(const LoadoutPtr& loadout, const MoveBuilder& moves);
LoadoutPtr GetLoadout(const Fighter& f);
// Subscribes the controller's handlers to the fighter's events.
void Subscribe(Fighter& f, FightController& controller);

bool HasPendingMove(const Fighter& f);
void Update(Fighter& f);
// The AlignState of the move the move state is playing; false when it plays none.
bool CurrentAlignState(const Fighter& f, int32_t& state);
void UpdateControl(Fighter& f);
void EndTick(Fighter& f);
int GetFacing(const Fighter& f);
void SetPosition(Fighter& f, float left, float right);
void SetArenaLimits(Fighter& f, float limitA, float limitB, float minX, float maxX);
float GetTotalWeight(const Fighter& f);
Point3 GetRootPosition(const Fighter& f);
void Push(Fighter& f, const Point3& d, bool resync);
// The body and its move moved by d, velocities kept.
void Slide(Fighter& f, const Point3& d);
// Whether the fighter has a root node; its x, and the range of x its moves keep it in (the
// arena less its margins; open while no bounds are set).
bool GetRootSpan(const Fighter& f, float& x, float& low, float& high);
void ScaleTime(Fighter& f, bool back, int32_t divisor);

void LinkOpponent(Fighter& f, Fighter& opponent);
void RemoveOpponent(Fighter& f, Fighter& gone);
void RetargetOpponent(Fighter& f);
Fighter* GetOpponent(const Fighter& f);
Fighter* GetParent(const Fighter& f);
Fighter* GetRoot(Fighter& f);
void RemoveChild(Fighter& parent, Fighter& child);
bool IsSpawned(const Fighter& f);
void Destroy(Fighter& f);
void SetViewIndex(Fighter& f, int index);
void SetListIndex(Fighter& f, int index);

void SetKnockedDown(Fighter& f, bool on);
void SetStaggered(Fighter& f, bool on);
bool IsStaggered(const Fighter& f);
bool HasActiveItem(const Fighter& f);
void ReturnHome(Fighter& f);
float GetHealth(const Fighter& f);
void SetHealth(Fighter& f, float health);
void SetControlsEnabled(Fighter& f, bool on);
int32_t GetHeldDirection(const Fighter& f);
void SetHeldDirection(Fighter& f, int32_t direction);
void PressDirection(Fighter& f, int32_t direction);
void SetFightState(Fighter& f, int32_t state);
void SetEventPayload(Fighter& f, int32_t value);
void ClearEventPayload(Fighter& f);
void SetController(Fighter& f, const std::shared_ptr<ControlProfile>& profile);
void SetControllerByName(Fighter& f, const std::string& name);
void EndRound(Fighter& f);
void BeginRound(Fighter& f, int32_t roundNumber);
bool IsSequenceDone(const Fighter& f);
void ClearSequenceDone(Fighter& f);
bool IsFinisherReady(const Fighter& f);
void SetFinisherReady(Fighter& f, bool on);
bool IsShown(const Fighter& f);
void SetShown(Fighter& f, bool on);
void SendIndicator(Fighter& f, int32_t kind, int32_t value);
const MoveData* GetCurrentMove(const Fighter& f);
bool IsPlayingMove(const Fighter& f);
bool CurrentMoveHasEvade(const Fighter& f);
void RequestReaction(Fighter& f, const std::shared_ptr<MoveData>& move, bool withPush);
int32_t GetPanelIndex(const Fighter& f);
int32_t GetMeterCharges(const Fighter& f);
float GetMeter(const Fighter& f);
void SetMeterCharges(Fighter& f, int32_t charges);
void SetMeter(Fighter& f, float meter);
void ResetMeter(Fighter& f);
int32_t GetComboValue(const Fighter& f);
int32_t GetComboLength(const Fighter& f);
int32_t GetComboCounter(const Fighter& f);
int32_t GetConsumablesSpent(const Fighter& f);
int32_t GetModelResult(const Fighter& f);
void RaiseModelResult(Fighter& f, int32_t value);
void CountFlaggedWin(Fighter& f);
void RefreshEffects(Fighter& f);
void SetRaidCharges(Fighter& f, int32_t charges);
int32_t GetRaidCharges(const Fighter& f);
void SetDamageFactor(Fighter& f, float factor);
void SetSecondFactor(Fighter& f, float factor);
// Damage of an attack component without block and critical on the defender.
bool ComputeComponentDamage(Fighter& defender, const AttackInterval& component, float& damage);
std::vector<std::shared_ptr<MoveData>> GetKnownMoves(const Fighter& f);

}  // namespace fighter_ops
}  // namespace riposte
