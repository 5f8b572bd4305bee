/*
 * Connects a value callback with a text: Refresh lets the callback write Value through the Holder,
 * then hands the formatted value to the target.
 */
#include "ui/windows/attached_text_entry.h"

#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

std::int64_t AttachedValueHolder::GetValue() const { return Entry ? Entry->Value : 0; }
void AttachedValueHolder::SetValue(std::int64_t value) {
  if (Entry) Entry->Value = value;
}

AttachedTextEntry::AttachedTextEntry(ValueCallback callback) : callback_(std::move(callback)) {
  // The holder points back at this very object, so the entry must stay at its address; copying is
  // deleted for that reason.
  Holder.Entry = this;
}

AttachedTextEntry& AttachedTextEntry::SetKey(std::any key) {
  // Copied first, because the holder's key then takes the argument by move.
  key_ = key;
  Holder.Key = std::move(key);
  return *this;
}

void AttachedTextEntry::SetTarget(const engine::Ref<engine::Text>& target) {
  target_ = target;
  HandToTarget();
}

void AttachedTextEntry::Refresh() {
  if (callback_) callback_(Holder);
  HandToTarget();
}

std::string AttachedTextEntry::ValueText() const {
  return Style == ValueStyle::Countdown ? Localization::FormatCountdown(Value) : engine::FormatInt(Value);
}

void AttachedTextEntry::HandToTarget() {
  if (!target_) return;
  // Redrawn only when the value shown differs.
  const std::string text = ValueText();
  if (target_->text() != text) target_->set_text(text);
}

}  // namespace riposte
