#pragma once
// One fighter's health on its side panel: a front bar that follows the health in 10 ticks and
// a trail bar that waits, then follows in 30, so a hit's damage stays visible for a moment. A
// large health pool shows as equal segments: the current one over the one beneath it.
#include <cstdint>
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/transform.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class FighterBarsView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kFrontSteps = 10;
  static constexpr int32_t kTrailSteps = 30;
  static constexpr float kTrailDelay = 60.0f;
  static constexpr float kFlashSeconds = 1.0f;

  engine::Ref<ResolutionImage> frontTemplate;
  engine::Ref<ResolutionImage> trailTemplate;
  engine::Ref<engine::Transform> barContainer;
  engine::Color lowerColour{0.55f, 0.1f, 0.1f, 1.0f};
  // The colours the front and trail bars are drawn in (their pictures' own colours by default).
  engine::Color frontColour{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color trailColour{1.0f, 1.0f, 1.0f, 1.0f};

  // The smallest health drawn while a fighter is alive (0 for none).
  static void SetMinimumDisplayedHealth(float value);
  static float GetMinimumDisplayedHealth();

  void Bind(FighterLoadout* loadout);
  void Refresh();
  // One fight tick (the side panel calls it while the round timer is active).
  void Step();
  void SetFront(float value);
  void SetTrail(float value);
  void SetFrontTarget(int32_t steps, float value);
  void SetTrailTarget(int32_t steps, float value);
  int32_t SegmentOf(float value) const;

  const std::string& GetSingleBarSprite() const { return singleBarSprite_; }
  void SetSingleBarSprite(std::string s) { singleBarSprite_ = std::move(s); }
  const std::string& GetSegmentedBarSprite() const { return segmentedBarSprite_; }
  void SetSegmentedBarSprite(std::string s) { segmentedBarSprite_ = std::move(s); }
  const std::string& GetVersusFrontSprite() const { return versusFrontSprite_; }
  void SetVersusFrontSprite(std::string s) { versusFrontSprite_ = std::move(s); }
  const std::string& GetVersusTrailSprite() const { return versusTrailSprite_; }
  void SetVersusTrailSprite(std::string s) { versusTrailSprite_ = std::move(s); }
  bool GetHold() const { return hold_; }
  void SetHold(bool hold) { hold_ = hold; }

  FighterLoadout* GetLoadout() const { return loadout_; }
  float GetFrontShown() const { return frontShown_; }
  float GetTrailShown() const { return trailShown_; }
  float GetFrontTarget() const { return frontTarget_; }
  float GetTrailTarget() const { return trailTarget_; }
  float GetTrailDelay() const { return trailDelay_; }
  float GetPerSegment() const { return perSegment_; }
  int32_t GetSegmentCount() const { return segmentCount_; }
  // Trail bar of segment k at 2k-2, front bar at 2k-1 (k from 1).
  const std::vector<engine::Ref<ResolutionImage>>& GetBars() const { return bars_; }
  engine::Ref<ResolutionImage> FrontBar(int32_t segment) const { return BarAt(2 * segment - 1); }
  engine::Ref<ResolutionImage> TrailBar(int32_t segment) const { return BarAt(2 * segment - 2); }
  const engine::Ref<ResolutionImage>& FrontTemplate() const { return frontTemplate; }

  // The fight kind of the fight shown (18 uses the versus sprites).
  void SetFightKind(int32_t kind) { fightKind_ = kind; }

 private:
  engine::Ref<ResolutionImage> BarAt(int32_t index) const;
  float Clamped(float value) const;
  void Draw(float value, bool front);
  void ReadHealth();

  std::string singleBarSprite_;
  std::string segmentedBarSprite_;
  std::string versusFrontSprite_;
  std::string versusTrailSprite_;
  std::vector<engine::Ref<ResolutionImage>> bars_;
  FighterLoadout* loadout_ = nullptr;
  float frontTarget_ = 0.0f;
  float trailTarget_ = 0.0f;
  float frontShown_ = 0.0f;
  float trailShown_ = 0.0f;
  int32_t frontSteps_ = 0;
  int32_t trailSteps_ = 0;
  float trailDelay_ = 0.0f;
  float perSegment_ = 1.0f;
  int32_t segmentCount_ = 0;
  int32_t segmentHealth_ = 0;
  bool hold_ = false;
  int32_t fightKind_ = 0;
};

}  // namespace riposte
