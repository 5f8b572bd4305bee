// Until the fighter class is at hand every call answers the neutral value.
#include "fight/controller/fighter_ops.h"

namespace riposte {
namespace fighter_ops {

std::shared_ptr<Fighter> Make(const LoadoutPtr& loadout) { (void)loadout; return {}; }
LoadoutPtr GetLoadout(const Fighter& f) { (void)f; return {}; }
void Subscribe(Fighter& f, FightController& controller) { (void)f; (void)controller; }
bool HasPendingMove(const Fighter& f) { (void)f; return false; }
void Update(Fighter& f) { (void)f; }
bool CurrentAlignState(const Fighter& f, int32_t& state) { (void)f; (void)state; return false; }
void UpdateControl(Fighter& f) { (void)f; }
void EndTick(Fighter& f) { (void)f; }
int GetFacing(const Fighter& f) { (void)f; return 0; }
void SetPosition(Fighter& f, float left, float right) { (void)f; (void)left; (void)right; }
void SetArenaLimits(Fighter& f, float limitA, float limitB, float minX, float maxX) { (void)f; (void)limitA; (void)limitB; (void)minX; (void)maxX; }
float GetTotalWeight(const Fighter& f) { (void)f; return 0.0f; }
Point3 GetRootPosition(const Fighter& f) { (void)f; return {}; }
void Push(Fighter& f, const Point3& d, bool resync) { (void)f; (void)d; (void)resync; }
void ScaleTime(Fighter& f, bool back, int32_t divisor) { (void)f; (void)back; (void)divisor; }
void LinkOpponent(Fighter& f, Fighter& opponent) { (void)f; (void)opponent; }
void RemoveOpponent(Fighter& f, Fighter& gone) { (void)f; (void)gone; }
void RetargetOpponent(Fighter& f) { (void)f; }
Fighter* GetOpponent(const Fighter& f) { (void)f; return nullptr; }
Fighter* GetParent(const Fighter& f) { (void)f; return nullptr; }
Fighter* GetRoot(Fighter& f) { (void)f; return nullptr; }
void RemoveChild(Fighter& parent, Fighter& child) { (void)parent; (void)child; }
bool IsSpawned(const Fighter& f) { (void)f; return false; }
void Destroy(Fighter& f) { (void)f; }
void SetViewIndex(Fighter& f, int index) { (void)f; (void)index; }
void SetListIndex(Fighter& f, int index) { (void)f; (void)index; }
void SetKnockedDown(Fighter& f, bool on) { (void)f; (void)on; }
void SetStaggered(Fighter& f, bool on) { (void)f; (void)on; }
bool IsStaggered(const Fighter& f) { (void)f; return false; }
bool HasActiveItem(const Fighter& f) { (void)f; return false; }
void ReturnHome(Fighter& f) { (void)f; }
float GetHealth(const Fighter& f) { (void)f; return 0.0f; }
void SetHealth(Fighter& f, float health) { (void)f; (void)health; }
void SetControlsEnabled(Fighter& f, bool on) { (void)f; (void)on; }
int32_t GetHeldDirection(const Fighter& f) { (void)f; return 0; }
void SetHeldDirection(Fighter& f, int32_t direction) { (void)f; (void)direction; }
void PressDirection(Fighter& f, int32_t direction) { (void)f; (void)direction; }
void SetFightState(Fighter& f, int32_t state) { (void)f; (void)state; }
void SetEventPayload(Fighter& f, int32_t value) { (void)f; (void)value; }
void ClearEventPayload(Fighter& f) { (void)f; }
void SetController(Fighter& f, const std::shared_ptr<ControlProfile>& profile) { (void)f; (void)profile; }
void SetControllerByName(Fighter& f, const std::string& name) { (void)f; (void)name; }
void EndRound(Fighter& f) { (void)f; }
void BeginRound(Fighter& f, int32_t roundNumber) { (void)f; (void)roundNumber; }
bool IsSequenceDone(const Fighter& f) { (void)f; return false; }
void ClearSequenceDone(Fighter& f) { (void)f; }
bool IsFinisherReady(const Fighter& f) { (void)f; return false; }
void SetFinisherReady(Fighter& f, bool on) { (void)f; (void)on; }
bool IsShown(const Fighter& f) { (void)f; return false; }
void SetShown(Fighter& f, bool on) { (void)f; (void)on; }
void SendIndicator(Fighter& f, int32_t kind, int32_t value) { (void)f; (void)kind; (void)value; }
std::shared_ptr<MoveData> GetCurrentMove(const Fighter& f) { (void)f; return {}; }
bool IsPlayingMove(const Fighter& f) { (void)f; return false; }
bool CurrentMoveHasEvade(const Fighter& f) { (void)f; return false; }
void RequestReaction(Fighter& f, const std::shared_ptr<MoveData>& move, bool withPush) { (void)f; (void)move; (void)withPush; }
int32_t GetPanelIndex(const Fighter& f) { (void)f; return 0; }
int32_t GetMeterCharges(const Fighter& f) { (void)f; return 0; }
float GetMeter(const Fighter& f) { (void)f; return 0.0f; }
void SetMeterCharges(Fighter& f, int32_t charges) { (void)f; (void)charges; }
void SetMeter(Fighter& f, float meter) { (void)f; (void)meter; }
void ResetMeter(Fighter& f) { (void)f; }
int32_t GetComboValue(const Fighter& f) { (void)f; return 0; }
int32_t GetComboLength(const Fighter& f) { (void)f; return 0; }
int32_t GetComboCounter(const Fighter& f) { (void)f; return 0; }
int32_t GetConsumablesSpent(const Fighter& f) { (void)f; return 0; }
int32_t GetModelResult(const Fighter& f) { (void)f; return 0; }
void RaiseModelResult(Fighter& f, int32_t value) { (void)f; (void)value; }
void CountFlaggedWin(Fighter& f) { (void)f; }
void RefreshEffects(Fighter& f) { (void)f; }
void SetRaidCharges(Fighter& f, int32_t charges) { (void)f; (void)charges; }
int32_t GetRaidCharges(const Fighter& f) { (void)f; return 0; }
void SetDamageFactor(Fighter& f, float factor) { (void)f; (void)factor; }
void SetSecondFactor(Fighter& f, float factor) { (void)f; (void)factor; }
bool ComputeComponentDamage(Fighter& defender, MoveComponent& component, float& damage) { (void)defender; (void)component; (void)damage; return false; }
std::vector<std::shared_ptr<MoveData>> GetKnownMoves(const Fighter& f) { (void)f; return {}; }

}  // namespace fighter_ops
}  // namespace riposte
