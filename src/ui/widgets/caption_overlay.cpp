/*
 * Builds the overlay's prefab and plays one showing as a single tween sequence. ShowText and
 * ShowCaptions both call Prepare, which stores the callback and notes the music volume, then hand
 * their middle part to Run, which wraps it in the cover, reveal and closing fades. A showing ends
 * in Finish, or in OnDestroy when the object goes first, and finished_ lets just one of them call
 * the owner back. The tween callbacks test their reference to the overlay before using it.
 */
#include "ui/prefab_kit.h"
#include "ui/widgets/caption_overlay.h"

#include <utility>

#include "core/screens/screen_host.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "generic/object_util.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/tween/dotween.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_utils.h"

namespace riposte {
namespace tw = engine::tween;

namespace {

engine::Ref<engine::RectTransform> FullScreenChild(const char* name, engine::GameObject& parent) {
  return prefab_kit::Between(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f})->GetComponent<engine::RectTransform>();
}

void CaptionOverlaySetShown(const engine::Ref<engine::Component>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void CaptionOverlay::EnsurePrefab() {
  // A prefab already registered under this path is kept, so the call can be repeated before each
  // instantiation.
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, kObjectName, [](engine::GameObject& root) {
    auto overlay = root.AddComponent<CaptionOverlay>();
    overlay->clearAlpha = 0.0f;
    overlay->coverAlpha = 1.0f;
    overlay->coverDuration = 0.5f;
    overlay->revealDuration = 0.5f;
    overlay->holdDuration = 2.0f;
    overlay->closeDuration = 0.5f;
    auto cover = FullScreenChild("Cover", root);
    auto image = cover->gameObject()->AddComponent<engine::Image>();
    image->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    overlay->fadeGraphic = image;
    overlay->label = FullScreenChild("Caption", root)->gameObject()->AddComponent<LabelAlias>();
    overlay->decorationA = FullScreenChild("TopBar", root);
    overlay->decorationB = FullScreenChild("BottomBar", root);
  });
}

engine::Ref<CaptionOverlay> UiUtils::InstantiateResource() {
  // Must come before the load, which may otherwise find nothing under the path.
  CaptionOverlay::EnsurePrefab();
  auto prefab = engine::Resources::Load<engine::GameObject>(CaptionOverlay::kPrefabPath);
  if (!prefab) return nullptr;
  auto copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  return copy->GetComponent<CaptionOverlay>();
}

void UiUtils::NotifyLobby() { ScreenHost::Current()->NotifyRaidLobby(); }

void UiUtils::NotifyLobbyIfPresent() {
  auto host = ScreenHost::Current();
  if (host->HasRaidLobby()) host->RefreshRaidLobby();
}

std::shared_ptr<tw::Sequence> CaptionOverlay::ShowText(const std::string& text, std::function<void()> callback) {
  if (label) label->SetAlias(text);
  Prepare(std::move(callback));
  return Run(tw::DOTween::Sequence()->AppendInterval(holdDuration));
}

std::shared_ptr<tw::Sequence> CaptionOverlay::ShowCaptions(const CaptionList& captions,
                                                          std::function<void()> callback) {
  Prepare(std::move(callback));
  // The caption becomes visible before the reveal fade, but the first callback below runs only
  // after it, so the first text is set now.
  if (label && !captions.empty()) label->SetAlias(captions.front().text);
  // With an empty list the middle has no length, and the fades and the owner's callback still run.
  auto captionSequence = tw::DOTween::Sequence()->AppendInterval(0.0f);
  engine::Ref<CaptionOverlay> self(this);
  for (const CaptionEntry& entry : captions) {
    // The text is copied because the callback runs later, when the caller's list may be gone.
    captionSequence->AppendCallback([self, text = entry.text] {
      if (self && self->label) self->label->SetAlias(text);
    });
    // Frames count at 60 a second, so an entry of 90 frames holds for 1.5 seconds.
    captionSequence->AppendInterval(static_cast<float>(entry.frames) / 60.0f);
  }
  return Run(captionSequence);
}

void CaptionOverlay::Prepare(std::function<void()> callback) {
  callback_ = std::move(callback);
  SetCaptionShown(false);
  // When the music is muted here, musicTouched_ stays false, and MusicFadeOut and OnDestroy leave
  // the volume alone.
  if (!SoundFacade::IsMusicMuted()) {
    musicTouched_ = true;
    savedVolume_ = SoundFacade::GetMusicVolume();
    currentVolume_ = savedVolume_;
  }
  if (fadeGraphic) {
    // Only the alpha changes, so the cover keeps its colour and the first fade starts from clear.
    engine::Color color = fadeGraphic->color();
    color.a = clearAlpha;
    fadeGraphic->set_color(color);
  }
}

void CaptionOverlay::SetCaptionShown(bool shown) {
  if (label) label->gameObject()->SetActive(shown);
  CaptionOverlaySetShown(decorationA, shown);
  CaptionOverlaySetShown(decorationB, shown);
}

std::shared_ptr<tw::Tween> CaptionOverlay::Fade(float alpha, float duration) {
  // Without a graphic the fade still takes its time.
  if (!fadeGraphic) return tw::DOTween::Sequence()->AppendInterval(duration);
  return tw::DOFade(fadeGraphic, alpha, duration);
}

std::shared_ptr<tw::Sequence> CaptionOverlay::MusicFadeOut() {
  engine::Ref<CaptionOverlay> self(this);
  auto sequence = tw::DOTween::Sequence();
  // Waits as long as the fade would, so the steps after it in Run start at the same time with or
  // without music.
  if (!musicTouched_) return sequence->AppendInterval(coverDuration);
  sequence->Append(tw::DOTween::To([self] { return self ? self->currentVolume_ : 0.0f; },
                                   [self](float volume) {
                                     if (!self) return;
                                     self->currentVolume_ = volume;
                                     SoundFacade::SetMusicVolume(volume);
                                   },
                                   0.0f, coverDuration));
  // The fade ends at volume 0. The saved volume is put back so that the next track is not silent.
  sequence->AppendCallback([self] {
    if (!self) return;
    SoundFacade::SetMusicVolume(self->savedVolume_);
    SoundFacade::StopMusic();
  });
  return sequence;
}

void CaptionOverlay::StartOverlayTrack() {
  if (!SoundFacade::IsMusicMuted()) {
    SoundFacade::SetMusicVolume(savedVolume_);
    SoundFacade::StopMusic();
    SoundSettings::SetMusicStarted(false);
    SoundSettings::PlayMusicOnce(kOverlayTrack, false);
  }
  // Outside the mute test, because the caption appears with or without music.
  SetCaptionShown(true);
}

// With the built-in prefab's values ShowText takes 3.5 seconds: 0.5 to cover, 0.5 to reveal, 2 to
// hold and 0.5 to close.
std::shared_ptr<tw::Sequence> CaptionOverlay::Run(std::shared_ptr<tw::Tween> middle) {
  engine::Ref<CaptionOverlay> self(this);
  sequence_ = tw::DOTween::Sequence();
  sequence_->Append(MusicFadeOut());
  // Join runs this beside the step appended just before it, so picture and music fade together. An
  // Append placed between the two would change that pairing.
  sequence_->Join(Fade(coverAlpha, coverDuration));
  sequence_->AppendCallback([self] {
    if (self) self->StartOverlayTrack();
  });
  sequence_->Append(Fade(clearAlpha, revealDuration));
  sequence_->Append(middle);
  sequence_->Append(Fade(coverAlpha, closeDuration));
  sequence_->AppendCallback([self] {
    if (self) self->Finish();
  });
  sequence_->SetTarget(self);
  return sequence_;
}

void CaptionOverlay::Finish() {
  if (finished_) return;
  // Set before the callback runs: if the owner destroys the overlay from there, OnDestroy must not
  // call it a second time.
  finished_ = true;
  musicTouched_ = false;
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
  if (!SoundFacade::IsMusicMuted()) {
    SoundSettings::SetMusicStarted(false);
    SoundSettings::PlayMusicOnce(kMainTrack, true);
  }
  // The OnDestroy that follows finds finished_ set and does no more than drop the sequence.
  ObjectUtil::DestroyAndDeactivate(gameObject());
}

void CaptionOverlay::OnDestroy() {
  // Killed first, so no later step of the sequence runs on an overlay that is going away.
  if (sequence_) sequence_->Kill();
  sequence_.reset();
  if (finished_) return;
  finished_ = true;
  // Halfway through a fade from 0.8 the volume stands near 0.4 and would stay there without this.
  if (musicTouched_) SoundFacade::SetMusicVolume(savedVolume_);
  musicTouched_ = false;
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace riposte
