// The raid damage feed, the forced knock-out, and the view operations others reach through the
// controller.
#include <algorithm>
#include <cmath>

#include "fight/controller/controller_parts.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"

namespace riposte {

void FightController::ApplyRaidDamage(const std::string& name, int32_t damage, int32_t bossHealthLeft) {
  if (!setup->IsRaidSetup() || setup->IsStandaloneRaid()) return;
  if (roundEndShown || fightFinished || roundResultPending) return;
  if (!opponentFighter || !opponentLoadout) return;
  float health = fighter_ops::GetHealth(*opponentFighter);
  if (health <= 0.0f) return;
  // The server's number: a negative damage would heal the boss.
  float amount = std::max(0.0f, static_cast<float>(damage));
  damageNotices.emplace_back(name, static_cast<int32_t>(amount));
  setup->LowerBossHealth(std::min(health, amount));
  fighter_ops::SetHealth(*opponentFighter, health - amount);
  if (bossHealthLeft < 1 || fighter_ops::GetHealth(*opponentFighter) <= 0.0f) {
    if (fightState == kFightReady) {
      knockOutDeferred = true;
    } else {
      knockOutFailed = !ForceKnockOut(0, false);
    }
  }
  if (noticeSlotFree) ShowNextDamageNotice();
}

void FightController::ShowNextDamageNotice() {
  if (damageNotices.empty()) {
    noticeSlotFree = true;
    return;
  }
  auto [name, damage] = damageNotices.front();
  damageNotices.pop_front();
  noticeSlotFree = false;
  if (auto p = presenter.lock()) {
    std::string text = controller_names::kNoticeFormat;
    auto at = text.find("{}");
    text.replace(at, 2, name);
    at = text.find("{}");
    text.replace(at, 2, std::to_string(damage));
    p->ShowNotice(text);
  }
  if (auto runner = JobRunner::Instance()) {
    FightController* self = this;
    noticeJob_ = runner->CallLater(
        [self]() {
          // The controller may be gone when the timer fires.
          if (FightController::Current() == self) self->ShowNextDamageNotice();
        },
        0.6f);
  }
}

bool FightController::ForceKnockOut(int side, bool settle) {
  if (GetKind() == 0) return false;
  auto move = parts::FirstMoveOfGroup(controller_names::kKnockOutGroup);
  if (!move) return false;
  bool handled = false;
  std::vector<FighterPtr> fighters = activeFighters;
  for (const auto& f : fighters) {
    if (!f) continue;
    LoadoutPtr loadout = fighter_ops::GetLoadout(*f);
    if (!loadout) continue;
    if (loadout->isPlayer != (side == 1)) continue;
    Fighter* other = fighter_ops::GetOpponent(*f);
    if (other == nullptr || loadout->flagD || !fighter_ops::IsPlayingMove(*f) ||
        fighter_ops::CurrentMoveHasEvade(*f)) {
      continue;
    }
    fighter_ops::ClearEventPayload(*f);
    loadout->defeated = true;
    fighter_ops::SetHealth(*f, 0.0f);
    fighter_ops::RequestReaction(*f, move, true);
    if (settle) {
      if (LoadoutPtr otherLoadout = fighter_ops::GetLoadout(*other)) otherLoadout->counter = roundState.winsNeeded;
    }
    handled = true;
  }
  if (settle && handled && side == 0 && setup->HasMoreThanOneRound()) {
    opponentIndex = static_cast<int32_t>(opponents.size()) - 1;
  }
  return handled;
}

void FightController::ShowZone(const std::string& a, const std::string& b, float width) {
  clampActive = true;
  clampWidth = width;
  if (view) view->ShowZone(a, b, width);
}

void FightController::PlaceZone(uint8_t side, float x, float y) {
  float r = arena.right;
  clampMinX = x - clampWidth / 2.0f + r / 2.0f;
  clampMaxX = x + clampWidth / 2.0f + r / 2.0f;
  clampSide = side;
  if (view) view->PlaceZone(x, y);
}

void FightController::HideZone() {
  clampActive = false;
  if (view) view->HideZone();
}

void FightController::FadeZone(float step) {
  if (viewReady && view) view->FadeZone(step);
}

void FightController::SetFighterVisible(Fighter& fighter, bool visible) {
  if (view) view->SetFighterVisible(fighter, visible);
}

void FightController::ShowNodeText(const Point3& at, const Point2& direction, const std::string& text,
                                   float a, float b) {
  if (view) view->ShowNodeText(at, direction, text, a, b);
}

}  // namespace riposte
