#pragma once
// The full-screen story overlay shown between scenes: the fade graphic covers the screen while
// the music fades out, the overlay's own track starts with the caption, the graphic clears to
// reveal it, the caption holds (or a list of captions plays), the graphic covers again, and the
// owner is called back, the main track restarts and the overlay destroys itself. Each show is a
// new instance of the prefab (UiUtils::InstantiateResource). Main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/util/caption_list.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "ui/text/label_alias.h"

namespace riposte {

class CaptionOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/CaptionOverlay";
  static constexpr const char* kObjectName = "CaptionOverlay";
  // The overlay's own track, played once, and the game's main track, looped after it.
  static constexpr const char* kOverlayTrack = "story";
  static constexpr const char* kMainTrack = "menu_theme";

  // Set in the prefab.
  float clearAlpha = 0.0f;
  float coverAlpha = 1.0f;
  float coverDuration = 0.0f;
  float revealDuration = 0.0f;
  float holdDuration = 0.0f;
  float closeDuration = 0.0f;
  engine::Ref<LabelAlias> label;
  engine::Ref<engine::Component> decorationA;
  engine::Ref<engine::Component> decorationB;
  engine::Ref<engine::Graphic> fadeGraphic;

  // Registers the built-in prefab when nothing has.
  static void EnsurePrefab();

  std::shared_ptr<engine::tween::Sequence> ShowText(const std::string& text, std::function<void()> callback);
  std::shared_ptr<engine::tween::Sequence> ShowCaptions(const CaptionList& captions, std::function<void()> callback);

  bool IsFinished() const { return finished_; }

 protected:
  // Destroyed before its end (a scene change): the owner still hears of it once and the music
  // keeps the volume it had.
  void OnDestroy() override;

 private:
  void Prepare(std::function<void()> callback);
  void SetCaptionShown(bool shown);
  std::shared_ptr<engine::tween::Sequence> Run(std::shared_ptr<engine::tween::Tween> middle);
  std::shared_ptr<engine::tween::Tween> Fade(float alpha, float duration);
  std::shared_ptr<engine::tween::Sequence> MusicFadeOut();
  void StartOverlayTrack();
  void Finish();

  std::function<void()> callback_;
  bool musicTouched_ = false;
  float savedVolume_ = 0.0f;
  float currentVolume_ = 0.0f;
  bool finished_ = false;
  std::shared_ptr<engine::tween::Sequence> sequence_;
};

}  // namespace riposte
