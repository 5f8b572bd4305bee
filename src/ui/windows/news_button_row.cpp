/*
 * Builds a row of news buttons and answers their clicks. Setup stores the parent, handler, window
 * and layout and restarts the numbering; each AddButton call then places one button and moves the
 * cursor on. A button carries its index in descriptors_, and the click handler uses that index to
 * find what to do: open a link, or hand the window a shop target and call the row's handler.
 */
#include "ui/windows/news_button_row.h"

#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

// Splits the width into count + 1 equal gaps and measures from the centre. For 3 buttons the width
// is 3 x 580 + 480 = 2220, the spacing 555 and the start 555 - 1110 = -555, so they sit at -555, 0
// and 555.
void NewsButtonRow::RowFor(int count, float& startX, float& spacing) {
  const float width = static_cast<float>(count) * kButtonWidth + kRowMargin;
  spacing = width / static_cast<float>(count + 1);
  startX = spacing - width / 2.0f;
}

void NewsButtonRow::RegisterPrefab() {
  if (engine::Prefabs::IsRegistered(kButtonPrefabPath)) return;
  engine::Prefabs::Register(kButtonPrefabPath, kButtonName, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kButtonWidth - 80.0f, 150.0f));
    auto image = root.AddComponent<ResolutionImage>();
    auto button = root.AddComponent<UiButton>();
    button->set_targetGraphic(image);
    auto caption = prefab_kit::Label(root.transform(), "Caption",
                                      engine::Vector2(kButtonWidth - 120.0f, 120.0f),
                                      engine::Vector2(0.0f, 0.0f), 60, engine::Color(1, 1, 1, 1));
    button->SetCaption(caption);
  });
}

void NewsButtonRow::Setup(engine::Ref<engine::GameObject> parent,
                          std::function<void(const std::any&)> onClick,
                          engine::Ref<WindowBase> window, float startX, float y, float spacing) {
  parent_ = std::move(parent);
  onClick_ = std::move(onClick);
  window_ = std::move(window);
  cursorX_ = startX;
  rowY_ = y;
  spacing_ = spacing;
  // Indices restart together with the descriptors, since a click looks its descriptor up by index.
  nextIndex_ = 0;
  descriptors_.clear();
}

void NewsButtonRow::AddButton(const NewsButton& descriptor) {
  // The prefab is loaded at the first button and kept for later ones; a failed load is tried again
  // on the next call.
  if (!buttonPrefab_) {
    RegisterPrefab();
    buttonPrefab_ = engine::Resources::Load<engine::GameObject>(kButtonPrefabPath);
    if (!buttonPrefab_) {
      Log::Error(std::string("News button row: no button prefab at ") + kButtonPrefabPath);
      return;
    }
  }
  engine::Ref<engine::GameObject> object = engine::Object::Instantiate(buttonPrefab_);
  engine::Ref<UiButton> button = object ? object->GetComponent<UiButton>() : nullptr;
  if (!button) {
    Log::Error("News button row: the button prefab has no button");
    if (object) engine::Object::Destroy(object);
    // Leaving here moves neither the index nor the cursor, so a failed button leaves no gap in the
    // row and no descriptor without a button.
    return;
  }
  object->set_name(kButtonName);
  UiButton::SetStyle(button.get(), descriptor.style);
  button->SetAlias(descriptor.captionAlias);
  button->set_firstTag(kButtonKind);
  button->set_secondTag(descriptor.value);
  button->set_index(nextIndex_);
  button->AddHandler(UiElement::kClick,
                     UiElement::Handler(this, [this](const std::any& argument) { OnButtonClick(argument); }));
  auto transform = object->transform();
  if (parent_) transform->SetParent(parent_->transform(), false);
  // Set after the parent, so the position counts in the parent's space; the prefab's own depth is
  // kept.
  transform->set_localPosition(engine::Vector3(cursorX_, rowY_, transform->localPosition().z));
  transform->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  ++nextIndex_;
  cursorX_ += spacing_;
  descriptors_.push_back(descriptor);
  buttons_.push_back(button);
}

void NewsButtonRow::Clear() {
  for (const engine::Ref<UiButton>& button : buttons_) {
    if (!button) continue;
    // Handlers come off before the object is destroyed, so a button on its way out no longer
    // reaches this row.
    button->ClearHandlers();
    engine::Ref<engine::GameObject> object = button->gameObject();
    engine::Object::Destroy(object);
    object->SetActive(false);
  }
  buttons_.clear();
}

void NewsButtonRow::OnButtonClick(const std::any& argument) {
  // The argument must hold exactly an int32_t; another type, or an index outside the descriptors,
  // is ignored.
  const int32_t* index = std::any_cast<int32_t>(&argument);
  if (index == nullptr || *index < 0 || static_cast<std::size_t>(*index) >= descriptors_.size()) {
    return;
  }
  const NewsButton& descriptor = descriptors_[static_cast<std::size_t>(*index)];
  // A link takes precedence: the shop targets and the row's handler are skipped for such a button.
  if (!descriptor.linkText.empty()) {
    // The feed names the address: it opens only through the one link check.
    WindowHelpers::OpenConfiguredUrl(descriptor.linkText);
    return;
  }
  auto* shop = window_ ? dynamic_cast<NewsShopTarget*>(window_.get()) : nullptr;
  if (!descriptor.shopTarget.empty() && shop != nullptr) {
    shop->SetPendingShop(descriptor.shopTarget, descriptor.shopTab);
  }
  if (descriptor.secondFlag && shop != nullptr) {
    shop->SetSecondShop(descriptor.shopTarget, descriptor.shopTab);
  }
  // Called last, so a handler that closes the window finds the shop target already set. It also
  // runs when the window takes no shop targets.
  if (onClick_) onClick_(argument);
}

}  // namespace riposte
