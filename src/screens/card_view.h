#pragma once
// A card shown over the screen: made from its prefab, it shows its localised text document and
// keeps a callback (or a data record). Closing it calls the callback once, forgets it and
// destroys the card; a card destroyed another way (a scene load) still calls it once, so whoever
// waits for the card never waits for good. Main thread.
#include <any>
#include <functional>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_args.h"

namespace riposte {

class CardView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/CardView";
  static constexpr const char* kObjectName = "CardView";
  // The alias of the card's text document.
  static constexpr const char* kTextAlias = "card_text";
  using Callback = std::function<void()>;

  static engine::Ref<CardView> Create(Callback onClosed);
  static engine::Ref<CardView> CreateWithData(std::any data);
  // The opener: a card whose callback runs the owner's handler once, unless the owner is gone.
  template <class T>
  static engine::Ref<CardView> OpenFor(const engine::Ref<T>& owner, void (T::*handler)()) {
    return Create(Callback([holder = CallbackHolder::Bind(owner, handler)] { holder.Run(); }));
  }
  // Registers the built-in prefab when nothing has.
  static void EnsurePrefab();

  void Close();
  bool IsClosed() const { return closed_; }
  const std::any& Data() const { return data_; }

  engine::Ref<LabelAlias> text;

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Ref<CardView> Make();
  void RunCallback();

  Callback on_closed_;
  std::any data_;
  bool closed_ = false;
};

}  // namespace riposte
