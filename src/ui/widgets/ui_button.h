#pragma once
// The game's standard button: a resolution button with a caption label and six style sprites.
// The caption is the localised label (a markup text); its alias goes through the hook the
// localisation installs (the alias stands as the text without one).
#include <array>
#include <functional>
#include <string>

#include "platform/ui/layout_group.h"
#include "ui/images/resolution_button.h"
#include "ui/text/text_ex.h"

namespace riposte {

class ResolutionImage;

class UiButton : public ResolutionButton {
 public:
  static constexpr const char* kStyleFolder = "ui/buttons/";
  static constexpr std::array<const char*, 6> StyleTable = {"button_green", "button_blue", "button_red",
                                                            "button_grey",  "button_gold", "button_dark"};

  // A caption outside the label family (`UiHosts::buttonAlias`).
  struct AliasHooks {
    std::function<void(TextEx&, const std::string&)> set;
    std::function<std::string(const TextEx&)> get;
  };

  void SetCaption(const engine::Ref<TextEx>& caption) { caption_ = caption; }
  engine::Ref<TextEx> caption() const { return caption_; }
  void SetAlias(const std::string& alias);
  std::string GetAlias() const;
  void SetText(const std::string& text);
  std::string GetText() const;
  void SetCaptionColor(const engine::Color& colour);
  engine::Color GetCaptionColor() const;

  static void ApplyStyle(int index, ResolutionImage* image);
  static void SetStyle(engine::Selectable* selectable, int index);
  int GetStyle() const;
  static int ParseKind(const std::string& kindName);

  void Alpha(float alpha);
  float alpha() const { return alpha_; }
  static engine::Rect GetRect(const engine::Component* component);
  static void PlayClickSound();

  int32_t firstTag() const { return first_tag_; }
  void set_firstTag(int32_t v) { if (v != first_tag_) first_tag_ = v; }
  int32_t secondTag() const { return second_tag_; }
  void set_secondTag(int32_t v) { if (v != second_tag_) second_tag_ = v; }
  int32_t thirdTag() const { return third_tag_; }
  void set_thirdTag(int32_t v) { if (v != third_tag_) third_tag_ = v; }

  void Awake() override;

 private:
  engine::Ref<TextEx> caption_;
  int32_t first_tag_ = -1;
  int32_t second_tag_ = 0;
  int32_t third_tag_ = -1;
  engine::Ref<engine::LayoutGroup> layout_group_;
  float alpha_ = 0.0f;
};

}  // namespace riposte
