/*
 * Shows a text by its alias: Translate turns the alias into text, and Refresh puts it on the label
 * with the current language's size and line spacing and, if asked for, its font. Listening labels
 * sit in one shared list, from which a single language-change handler refreshes them. A disabled
 * label leaves the list and catches up in OnEnable.
 */
#include "ui/text/label_alias.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

std::string ToUpper(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change; the bytes of multi-byte UTF-8 characters lie outside this range
    // and pass through whole.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

// Reads one UTF-8 code point and moves i past it; i must be below the size. The bytes C3 A9 give
// 3, then (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end of the text stops there.
char32_t Decode(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

// The enabled labels, each knowing its place: a long list's rows enable and disable thousands of
// labels, and one subscription over them keeps each of those steps constant in time.
std::vector<LabelAlias*>& Live() {
  // The list is never freed, so a label destroyed late in shutdown can still unlist itself.
  static auto* labels = new std::vector<LabelAlias*>();
  return *labels;
}

void RefreshLive() {
  // A refresh may enable or disable labels; those on the list when the language changed are
  // refreshed, each only while it still lives and listens.
  std::vector<engine::Ref<LabelAlias>> labels(Live().begin(), Live().end());
  for (const auto& label : labels) {
    if (label && label->IsListening()) label->Refresh();
  }
}

void EnsureSubscribed() {
  static const int owner = 0;
  static auto* handler = new engine::Event<>::Handler(&owner, [] { RefreshLive(); });
  // The event may have been cleared since (a reset between tests): the handler is added again.
  if (!Localization::LanguageChanged().Contains(*handler)) Localization::LanguageChanged().Add(*handler);
}

}  // namespace

void LabelAlias::List() {
  if (liveIndex_ != kNotListed) return;
  liveIndex_ = Live().size();
  Live().push_back(this);
}

void LabelAlias::Unlist() {
  if (liveIndex_ == kNotListed) return;
  auto& labels = Live();
  // The last label fills the gap, so order isn't kept: removing A from [A, B, C] leaves [C, B]
  // with C at index 0. When this label is itself the last, the moves change nothing, and its index
  // must be reset after them.
  LabelAlias* last = labels.back();
  labels[liveIndex_] = last;
  last->liveIndex_ = liveIndex_;
  labels.pop_back();
  liveIndex_ = kNotListed;
}

// Covers a label destroyed while still listed, which would leave a dangling pointer for the next
// language change.
LabelAlias::~LabelAlias() { Unlist(); }

// Mode 0 looks up the whole alias. Mode 1 looks up only the parts between markers: "Lv ^level^: 5"
// becomes "Lv ", the entry for "level", then ": 5". Upper case applies to looked-up parts alone,
// and any other mode yields an error text with its number.
std::string LabelAlias::Translate() const {
  const auto lookup = [this](const std::string& key) {
    std::string t = Localization::Get(key);
    return upperCase ? ToUpper(std::move(t)) : t;
  };
  if (mode == 0) return lookup(alias_);
  if (mode != 1) return std::string(kModeErrorText) + engine::FormatInt(mode);
  if (alias_.empty() || alias_.find(kBlockMarker) == std::string::npos) return alias_;
  std::string out;
  std::string block;
  bool open = false;
  for (char c : alias_) {
    if (c == kBlockMarker) {
      if (open) {
        out += lookup(block);
        block.clear();
      }
      open = !open;
    } else if (open) {
      block += c;
    } else {
      out += c;
    }
  }
  // The characters of an unclosed block were gathered but never added to the result.
  Log::Assert(!open, "An unclosed ^ block in the label text {0}", alias_);
  return out;
}

void LabelAlias::Refresh() {
  // Without an alias the text stays, while font, size and spacing still follow the language.
  if (!alias_.empty()) {
    const std::string shown = Trim(Translate());
    if (shown != TextEx::GetText()) TextEx::SetText(shown);
  }
  if (useLanguageFont) {
    if (auto f = Localization::GetFont(fontType)) set_font(f);
  }
  ApplyFontSize();
  ApplyLineSpacing();
}

void LabelAlias::ApplyFontSize() {
  if (!scaleFontSize) return;
  // The cast drops the fraction: a scale of 1.5 on a base of 15 gives 22.
  const int size = static_cast<int>(Localization::SizeScale() * static_cast<float>(baseFontSize));
  if (size != fontSize()) {
    set_fontSize(size);
    set_resizeTextMaxSize(size);
  }
  // A language's larger letters (and its longer words) take the box's room as far as it holds
  // them: a line taller or a word wider than its box is dropped, which would blank the text.
  const bool grows = size > baseFontSize && baseFontSize > 0;
  if (grows) {
    // The flag records that best fit was switched on here. A label that already used best fit
    // keeps its own minimum size, and the branch below won't switch it off.
    if (!resizeTextForBestFit()) grownFit_ = true;
    if (grownFit_) {
      // Half the base size, but at least 1: a base of 25 gives 12, a base of 1 gives 1.
      set_resizeTextMinSize(std::max(1, baseFontSize / 2));
      set_resizeTextForBestFit(true);
    }
  } else if (grownFit_) {
    grownFit_ = false;
    set_resizeTextForBestFit(false);
  }
}

void LabelAlias::ApplyLineSpacing() {
  const float spacing = ownLineSpacing ? ownLineSpacingValue * Localization::LineSpacingScale()
                                       : Localization::DefaultLineSpacing();
  set_lineSpacing(spacing);
}

void LabelAlias::SetAlias(const std::string& alias) {
  if (alias == alias_) return;
  alias_ = alias;
  Refresh();
}

void LabelAlias::SetText(const std::string& value) {
  // Done before the text is set; with an empty alias, a later Refresh won't overwrite the value
  // with a translation.
  SetAliasValue("");
  if (useLanguageFont) {
    if (auto f = Localization::GetFont(fontType)) set_font(f);
  }
  if (value != TextEx::GetText()) TextEx::SetText(value);
}

void LabelAlias::SetLiteral(const std::string& value) {
  SetAliasValue("");
  if (useLanguageFont) {
    if (auto f = Localization::GetFont(fontType)) set_font(f);
  }
  SetPlainText(value);
}

void LabelAlias::Clear() {
  TextEx::SetText("");
  SetAliasValue("");
}

void LabelAlias::SetMode(int value) {
  if (value == mode) return;
  mode = value;
  Refresh();
}

void LabelAlias::SetUpperCase(bool flag) {
  if (flag == upperCase) return;
  upperCase = flag;
  if (!alias_.empty()) Refresh();
}

void LabelAlias::SetBaseFontSize(int size) {
  if (size == baseFontSize) return;
  baseFontSize = size;
  ApplyFontSize();
}

void LabelAlias::SetLineSpacing(float spacing) {
  // The first call goes through even when the value matches, since it also switches the label from
  // the language's default spacing to its own.
  if (ownLineSpacing && spacing == ownLineSpacingValue) return;
  ownLineSpacing = true;
  ownLineSpacingValue = spacing;
  ApplyLineSpacing();
}

int LabelAlias::MeasureWidth() {
  auto f = font();
  const std::string& shown = text();
  if (!f || shown.empty()) return 0;
  // Glyph data can be read only after the characters are requested at the same size and style. A
  // glyph the font lacks adds no width.
  f->RequestCharactersInTexture(shown, fontSize(), engine::FontStyle::Normal);
  int sum = 0;
  for (std::size_t i = 0; i < shown.size();) {
    const char32_t c = Decode(shown, i);
    engine::CharacterInfo info;
    if (f->GetCharacterInfo(c, info, fontSize(), engine::FontStyle::Normal)) sum += info.advance;
  }
  return sum;
}

void LabelAlias::OnEnable() {
  TextEx::OnEnable();
  // Before the localisation is ready nothing is translated; only size and spacing are applied.
  if (!Localization::IsInitialised() || alias_.empty()) {
    ApplyFontSize();
    ApplyLineSpacing();
  } else {
    Refresh();
  }
  if (!listening_) {
    EnsureSubscribed();
    List();
    listening_ = true;
  }
}

void LabelAlias::OnDisable() {
  TextEx::OnDisable();
  Unlist();
  listening_ = false;
}

std::string LabelAlias::DumpState() const {
  std::string out = TextEx::DumpState();
  if (!alias_.empty()) out += " alias=" + alias_;
  return out;
}

void LabelAliasLE::SetText(const std::string& value) {
  LabelAlias::SetText(value);
  if (!layoutElement_) layoutElement_ = gameObject()->GetComponent<engine::LayoutElement>();
  // Measured after the text is set, so the preferred width belongs to the new value.
  if (layoutElement_) layoutElement_->set_preferredWidth(static_cast<float>(MeasureWidth()));
}

}  // namespace riposte
