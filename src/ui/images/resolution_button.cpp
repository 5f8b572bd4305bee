/*
 * Sets the pictures of a button, both its target image and its highlighted, pressed and disabled
 * sprites. The static functions work on any selectable and look sprites up by prefix and name; the
 * member functions take finished sprites for this button. State changes follow one pattern: copy
 * the sprite state, change a field, write the state back. Without the write the button would keep
 * its old sprites, because the edit touches a local copy.
 */
#include "ui/images/resolution_button.h"

#include "core/util/resource_names.h"
#include "platform/engine/game_object.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

engine::Ref<engine::Sprite> Lookup(const std::string& prefix, const std::string& name) {
  return ResourceNames::LoadForFirstQuality<engine::Sprite>(prefix, NullableText(name));
}

// Null for a missing button, a missing target graphic or a graphic of another type, so callers
// need a single check.
ResolutionImage* TargetImage(engine::Selectable* button) {
  if (!button) return nullptr;
  return dynamic_cast<ResolutionImage*>(button->targetGraphic().get());
}

}  // namespace

void ResolutionButton::SetOn(engine::Selectable* button, const std::string& prefix, const std::string& path) {
  ResolutionImage* image = TargetImage(button);
  if (!image) return;
  // The prefix goes first because SetPath reloads at once with the prefix it finds.
  image->SetPrefix(prefix);
  image->SetPath(path);
}

// Gives the three states the sprite the image has now. Call it after the image is loaded, and
// again after the image changes, since the states do not follow it.
void ResolutionButton::CopyImageToStates(engine::Selectable* button) {
  ResolutionImage* image = TargetImage(button);
  if (!image) return;
  engine::SpriteState state = button->spriteState();
  state.pressedSprite = image->sprite();
  state.highlightedSprite = image->sprite();
  state.disabledSprite = image->sprite();
  button->set_spriteState(state);
}

void ResolutionButton::SetHighlightedSprite(engine::Selectable* button, const std::string& prefix,
                                            const std::string& name) {
  if (!button) return;
  engine::SpriteState state = button->spriteState();
  // The result is stored even when nothing was found, which clears this state's sprite.
  state.highlightedSprite = Lookup(prefix, name);
  button->set_spriteState(state);
}

void ResolutionButton::SetPressedSprite(engine::Selectable* button, const std::string& prefix, const std::string& name) {
  if (!button) return;
  engine::SpriteState state = button->spriteState();
  state.pressedSprite = Lookup(prefix, name);
  button->set_spriteState(state);
}

void ResolutionButton::SetDisabledSprite(engine::Selectable* button, const std::string& prefix,
                                         const std::string& name) {
  if (!button) return;
  engine::SpriteState state = button->spriteState();
  state.disabledSprite = Lookup(prefix, name);
  button->set_spriteState(state);
}

// Loads the sprite's quality variant; the state keeps the sprite it was given.
void ResolutionButton::ReloadSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (!sprite) return;
  (void)Lookup("", sprite->name());
}

// Replaces this one state with the given sprite itself, not with the result of the lookup in
// ReloadSprite.
void ResolutionButton::HighlightedSprite(const engine::Ref<engine::Sprite>& sprite) {
  engine::SpriteState state = spriteState();
  state.highlightedSprite = sprite;
  ReloadSprite(sprite);
  set_spriteState(state);
}

void ResolutionButton::PressedSprite(const engine::Ref<engine::Sprite>& sprite) {
  engine::SpriteState state = spriteState();
  state.pressedSprite = sprite;
  ReloadSprite(sprite);
  set_spriteState(state);
}

void ResolutionButton::DisabledSprite(const engine::Ref<engine::Sprite>& sprite) {
  engine::SpriteState state = spriteState();
  state.disabledSprite = sprite;
  ReloadSprite(sprite);
  set_spriteState(state);
}

// Runs the lookup for each of the three states, skipping empty ones, and writes the same sprites
// back.
void ResolutionButton::ReloadStateSprites() {
  const engine::SpriteState state = spriteState();
  ReloadSprite(state.disabledSprite);
  ReloadSprite(state.highlightedSprite);
  ReloadSprite(state.pressedSprite);
  set_spriteState(state);
}

void ResolutionButton::Awake() {
  UiElement::Awake();
  set_firstOption(false);
  // A target graphic that is already set is kept. Otherwise an image on the same object takes the
  // role, and if it is a ResolutionImage, SetOn and CopyImageToStates can then work on this
  // button.
  if (!targetGraphic()) {
    if (auto image = gameObject()->GetComponent<engine::Image>()) set_targetGraphic(image);
  }
  ReloadStateSprites();
}

}  // namespace riposte
