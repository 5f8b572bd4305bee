#pragma once
// The small numbered windows of a title, a body and one or two buttons that report the pressed
// button: the notice (2), the item effects (5) and the kind message (6); and the purchase
// confirmation (3), which states a price and how long the bought thing lasts.
#include <any>
#include <cstdint>
#include <string>

#include "foundation/log.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

// What the four share: the body label, and a record of the wrong type (or none) logs and
// closes with 0.
class MessageWindowBase : public WindowBase {
 public:
  engine::Ref<LabelAlias> bodyLabel;
  std::string bodyText;
  bool bodyIsAlias = true;

  void RefreshContent() override;
  // The base title step, at a size the headless screen holds.
  void SetTitle(const std::string& text) override;
  std::string DumpState() const override;
  static constexpr int kTitleFontSize = 44;

 protected:
  // True when the record was of the window's type.
  template <class Args>
  const Args* Expect(const std::any& args, const char* window) {
    if (const auto* record = std::any_cast<Args>(&args)) return record;
    Log::ErrorFormat("{0} opened without its record; closed", window);
    Open("", kConfirmCaption, kCancelCaption, 0);
    CloseWithResult(0);
    return nullptr;
  }
  void Listen(std::function<void(const WindowResult&)> callback);
};

class NoticeWindow : public MessageWindowBase {
 public:
  static constexpr const char* kTypeName = "NoticeWindow";
  static constexpr const char* kConfirmAlias = "notice_confirm";
  NoticeArgs args;
  void OpenFromArgs(const std::any& args) override;
  void SetButtonMode(int mode) override;
  static void RegisterPrefab();
};

class ItemEffectsWindow : public MessageWindowBase {
 public:
  static constexpr const char* kTypeName = "ItemEffectsWindow";
  static constexpr const char* kConfirmAlias = "item_effects_confirm";
  static constexpr const char* kTitles[] = {"item_effects_title", "item_effects_title_required"};
  static constexpr const char* kKindLines[] = {"", "item_effects_kind_1", "item_effects_kind_2", "item_effects_kind_3"};
  static constexpr const char* kEntrySeparator = "item_effects_separator";
  ItemEffectsArgs args;
  void OpenFromArgs(const std::any& args) override;
  // The body: the kind line, the entries with an amount above 0, the duration.
  static std::string BuildBody(const ItemEffectsRecord& effects, const std::string& kindLine);
  static void RegisterPrefab();
};

class KindMessageWindow : public MessageWindowBase {
 public:
  static constexpr const char* kTypeName = "KindMessageWindow";
  static constexpr const char* kFirstCaption = "kind_message_confirm";
  static constexpr const char* kSecondCaption = "kind_message_cancel";
  static constexpr const char* kTitles[] = {"kind_message_title_0", "kind_message_title_1", "kind_message_title_2",
                                            "kind_message_title_other"};
  static constexpr const char* kBodies[] = {"kind_message_body_0", "kind_message_body_1", "kind_message_body_2"};
  static constexpr const char* kTimedParts[] = {"kind_message_timed_1", "kind_message_timed_2",
                                                "kind_message_timed_3", "kind_message_timed_4"};
  int kind = 7;
  std::any data;
  void OpenFromArgs(const std::any& args) override;
  static std::string TimedCountText(const TimedCountRecord& record);
  static void RegisterPrefab();
};

class PurchaseConfirmWindow : public MessageWindowBase {
 public:
  static constexpr const char* kTypeName = "PurchaseConfirmWindow";
  PurchaseConfirmArgs args;
  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  // The panel as tall as its text needs: the title above the text and the buttons below it
  // (placed from the half height), the panel just around them.
  void FitBody() override;
  float GetPanelHalfHeight() const override;
  static constexpr float kMinHalfHeight = 152.0f;
  // From the half height to the panel's edge: the title's line above, the buttons' row below.
  static constexpr float kPanelMargin = 115.0f;
  // The hours (whole days counted in), minutes and seconds of a duration.
  struct Parts {
    std::int64_t hours, minutes, seconds;
  };
  static Parts Split(std::int64_t seconds);
  static std::string DurationText(std::int64_t seconds);
  static void RegisterPrefab();
};

// The four windows' prefabs, registered before the stand-ins fill the rest.
void RegisterMessageWindows();

}  // namespace riposte
