#pragma once
// Set-up entries whose values the fight's event tracker shows or applies: the banned-move count
// (kind 7), the both-sides panel (kind 18), the effect grant (kind 24) and the player's zone
// (kind 32). Each reads its values from its element; a clone made for a side split reads them
// again from the same element.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/blinking_item.h"
#include "content/config/fight_modifier.h"
#include "content/config/modifier_kinds.h"
#include "content/fight/tracked_entry_values.h"
#include "foundation/random/seeded_random.h"

namespace riposte {

namespace tracked_entry_names {
inline constexpr const char* kCount = "count";
inline constexpr const char* kSetupA = "setupA";
inline constexpr const char* kSetupB = "setupB";
inline constexpr const char* kValueA = "valueA";
inline constexpr const char* kValueB = "valueB";
inline constexpr const char* kDecides = "decides";
inline constexpr const char* kEffect = "effect";
// A granted effect's two override children.
inline constexpr const char* kOverrideValues = "overrideValues";
inline constexpr const char* kOverrideEntries = "overrideEntries";
inline constexpr const char* kTextA = "textA";
inline constexpr const char* kTextB = "textB";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kZoneSide = "zoneSide";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
// A fading zone: its size, its two images and its cycle's tick counts.
inline constexpr const char* kSize = "size";
inline constexpr const char* kImage = "image";
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kDelay = "delay";
inline constexpr const char* kFadeIn = "fadeIn";
inline constexpr const char* kHold = "hold";
inline constexpr const char* kFadeOut = "fadeOut";
// The folder of a fading zone's images, below the stage's shared pictures.
inline constexpr const char* kImageFolder = "overlays/";
}  // namespace tracked_entry_names

// Kind 7: a move of its list started by its side's fighter (fight event 4) counts once more
// and asks for the count to be shown; the entry then fires. The count starts from the element's
// count each round.
class MoveCountEntry : public MoveFilterModifier, public TrackedEntryValues {
 public:
  MoveCountEntry(int side, pugi::xml_node element);
  bool Check(const FightEvent& event) override;
  void OnTrackerReset() override;
  FightModifierPtr Clone() const override;

  bool CountPending() const override { return pending_; }
  void ClearCountPending() override { pending_ = false; }
  int32_t Count() const override { return count_; }

 private:
  int32_t start_ = 0;
  int32_t count_ = 0;
  bool pending_ = false;
};

// Kind 18: the round timer's panel: two set-up values placed at the round set-up, two current
// values relayed when the entry fires, and whether a fire decides the round.
class PanelEntry : public PlainSidedModifier, public TrackedEntryValues {
 public:
  PanelEntry(int side, pugi::xml_node element);
  FightModifierPtr Clone() const override;

  int32_t PanelSetupA() const override { return setupA_; }
  int32_t PanelSetupB() const override { return setupB_; }
  int32_t PanelValueA() const override { return valueA_; }
  int32_t PanelValueB() const override { return valueB_; }
  bool Decides() const override { return decides_; }

 private:
  int32_t setupA_ = 0, setupB_ = 0, valueA_ = 0, valueB_ = 0;
  bool decides_ = false;
};

// Kind 24: an effect definition granted to its side, found by id among the item definitions
// when the tracker asks (the definitions may load after the set-ups); none for an unknown id.
class EffectGrantEntry : public PlainSidedModifier, public TrackedEntryValues {
 public:
  EffectGrantEntry(int side, pugi::xml_node element);
  FightModifierPtr Clone() const override;

  // The template definition with the entry's two override children put over it (variables,
  // then entries); without overrides the definition itself. Made once it is found; none while
  // the id names no definition.
  std::shared_ptr<ItemDefinition> GrantedEffect() const override;
  std::shared_ptr<ItemDefinition> GetTemplate() const { return GrantedEffect(); }
  const std::string& GetEffectId() const { return effectId_; }

 private:
  std::string effectId_;
  mutable std::shared_ptr<ItemDefinition> template_;
};
using TemplateEquipmentDef = EffectGrantEntry;

// Kind 32: the player's zone: two texts and a width shown at the round set-up, and the zone
// side and position placed at every tick. A zone with a fade cycle (any of its size, image or
// tick counts given) is a fading overlay instead: after its delay it fades in, holds, fades out
// and moves to a new random position between the stage's insets; its texts are its two image
// names, its width its size, its position the cycle's, and its side 0 while it is hidden.
class ZoneEntry : public PlainSidedModifier, public TrackedEntryValues {
 public:
  explicit ZoneEntry(pugi::xml_node element);
  FightModifierPtr Clone() const override;
  // Reseeds the positions from the game clock and bounds them by the stage; the cycle restarts
  // where the zone last stood.
  void Prepare(const ModifierFightContext& context) override;
  // One tick of the cycle; always true.
  bool Tick();
  void Reposition();
  // Disabled, the zone stays hidden at the start of its cycle.
  void SetEnabled(bool flag) override;

  std::string ZoneTextA() const override { return fading_ ? imageName_ : textA_; }
  std::string ZoneTextB() const override { return fading_ ? secondImageName_ : textB_; }
  float ZoneWidth() const override { return fading_ ? size_ : width_; }
  uint8_t ZoneSide() const override { return fading_ && !visible_ ? 0 : zoneSide_; }
  float ZoneX() const override { return fading_ ? position_ : x_; }
  float ZoneY() const override { return y_; }
  float ZoneAlpha() const override { return fading_ ? alpha_ : 255.0f; }
  void TickZone() override {
    if (fading_) Tick();
  }

  bool IsFading() const { return fading_; }
  bool IsVisible() const { return visible_; }
  float GetAlpha() const { return alpha_; }
  float GetPosition() const { return position_; }
  float GetMinPosition() const { return minPosition_; }
  float GetMaxPosition() const { return maxPosition_; }
  int GetCounter() const { return counter_; }
  const BlinkTiming& GetTiming() const { return timing_; }

 private:
  std::string textA_, textB_;
  float width_ = 0.0f, x_ = 0.0f, y_ = 0.0f;
  uint8_t zoneSide_ = 0;
  bool fading_ = false;
  SeededRandom random_{0};
  BlinkTiming timing_;
  float size_ = 0.0f;
  std::string imageName_, secondImageName_;
  float position_ = 0.0f;
  float minPosition_ = -50.0f;
  float maxPosition_ = 50.0f;
  bool active_ = true;
  int counter_ = 0;
  float alpha_ = 0.0f;
  bool visible_ = false;
  float fadeInStep_ = 0.0f;
  float fadeOutStep_ = 0.0f;
};
using FadingOverlayDef = ZoneEntry;
using FadeTiming = BlinkTiming;

}  // namespace riposte
