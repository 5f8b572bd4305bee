/*
 * Every card starts in Make, which registers the prefab on first use and copies it; the two
 * factories then fill the copy. Both ways a card can end, Close and OnDestroy, lead to
 * RunCallback, where closed_ lets the first one win.
 */
#include "screens/card_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

void CardView::EnsurePrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, kObjectName, [](engine::GameObject& root) {
    auto card = root.AddComponent<CardView>();
    auto label = engine::GameObject::CreateWith<engine::RectTransform>("Text", root.transform());
    card->text = label->AddComponent<LabelAlias>();
  });
}

engine::Ref<CardView> CardView::Make() {
  EnsurePrefab();
  auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) return nullptr;
  auto copy = engine::Object::Instantiate(prefab);
  return copy ? copy->GetComponent<CardView>() : nullptr;
}

engine::Ref<CardView> CardView::Create(Callback onClosed) {
  engine::Ref<CardView> card = Make();
  // No card to show: the caller is not left waiting.
  if (!card) {
    if (onClosed) onClosed();
    return nullptr;
  }
  card->on_closed_ = std::move(onClosed);
  return card;
}

engine::Ref<CardView> CardView::CreateWithData(std::any data) {
  engine::Ref<CardView> card = Make();
  // No callback is set on this path, so closing such a card only destroys it.
  if (card) card->data_ = std::move(data);
  return card;
}

void CardView::Awake() {
  if (text) text->SetAlias(kTextAlias);
}

void CardView::RunCallback() {
  if (closed_) return;
  // The flag is set and the member emptied before the call, so a callback that closes the card
  // again returns at once and cannot run twice.
  closed_ = true;
  Callback callback = std::move(on_closed_);
  on_closed_ = nullptr;
  if (callback) callback();
}

void CardView::Close() {
  if (closed_) return;
  RunCallback();
  engine::Object::Destroy(gameObject());
}

void CardView::OnDestroy() { RunCallback(); }

}  // namespace riposte
