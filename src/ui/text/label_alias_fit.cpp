/*
 * Fits a label's text into its box in two stages: the generation settings first let the letters
 * shrink to the minimum size, and a text that still does not fit there is cut and ended with an
 * ellipsis. OnPopulateMesh decides on the cut before the mesh is built and leaves it in shortened_
 * and shortenedSize_. LayoutText and GetGenerationSettings read these, so the cut text is laid out
 * at the size it was cut for. Both stages use FitsAt as their test, which measures with measure_.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/unicode.h"
#include "platform/ui/layout_group.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

// Allowance for float rounding: a line exactly as wide as the box must not count as too wide.
constexpr float kSlack = 0.01f;

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) engine::unicode::Append(out, c);
  return out;
}

int OwnSize(const engine::TextGenerationSettings& s) {
  return s.fontSize > 0 ? s.fontSize : (s.font ? s.font->fontSize() : 0);
}

}  // namespace

void LabelAlias::SetTextAndFit(const std::string& text) {
  SetText(text);
  if (auto layout = gameObject()->GetComponent<engine::LayoutElement>()) {
    layout->set_minWidth(static_cast<float>(MeasureWidth()));
  }
}

// The settings come by value because best fit, size and overflow are changed for the trial only.
bool LabelAlias::FitsAt(const std::string& text, engine::TextGenerationSettings s, int size) {
  s.resizeTextForBestFit = false;
  s.fontSize = size;
  const float width = s.generationExtents.x * s.scaleFactor;
  const float height = s.generationExtents.y * s.scaleFactor;
  const bool cutsLines = s.verticalOverflow == engine::VerticalWrapMode::Truncate && !s.generateOutOfBounds;
  if (s.horizontalOverflow != engine::HorizontalWrapMode::Wrap) {
    if (measure_.GetPreferredWidth(text, s) > width + kSlack) return false;
    return !cutsLines || measure_.GetPreferredHeight(text, s) <= height + kSlack;
  }
  if (cutsLines && measure_.GetPreferredHeight(text, s) > height + kSlack) return false;
  // A line that starts inside a word broke that word: it is wider than the box.
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  // With the overflow set above, lines below the box are laid out too, so a word broken there is
  // found.
  measure_.Populate(text, s);
  const std::u32string cps = ToCodePoints(text);
  for (const auto& line : measure_.lines()) {
    const auto at = static_cast<std::size_t>(line.startCharIdx);
    if (at == 0 || at > cps.size()) continue;
    const char32_t before = cps[at - 1];
    // In "sword shield" a line starting at 6 follows the space at 5 and passes; one starting at 8
    // follows the 'h' at 7, so the word was broken.
    if (before != U' ' && before != U'\n' && before != U'\t' && at < cps.size() && cps[at] != U'\n') return false;
  }
  return true;
}

std::string LabelAlias::Shorten(const std::string& text, const engine::TextGenerationSettings& s, int size) {
  const std::u32string cps = ToCodePoints(text);
  const std::u32string mark = font() && font()->HasCharacter(U'\u2026') ? std::u32string(U"\u2026") : U"...";
  const auto candidate = [&](std::size_t n) {
    std::u32string start = cps.substr(0, n);
    while (!start.empty() && (start.back() == U' ' || start.back() == U'\n')) start.pop_back();
    return Utf8(start + mark);
  };
  // The most characters whose cut text still fits.
  std::size_t low = 0, high = cps.size();
  while (low < high) {
    // Rounded up so the search ends: with low 3 and high 4 a mid of 3 would set low to 3 again
    // forever.
    const std::size_t mid = (low + high + 1) / 2;
    if (FitsAt(candidate(mid), s, size)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  // A box too small for the ellipsis itself keeps the text as it was.
  if (low == 0 && !FitsAt(candidate(0), s, size)) return {};
  return candidate(low);
}

engine::TextGenerationSettings LabelAlias::GetGenerationSettings(const engine::Vector2& extents) {
  engine::TextGenerationSettings s = TextEx::GetGenerationSettings(extents);
  // The engine's best fit already, or the button's own fitting; a box not laid out yet holds
  // nothing to fit.
  if (!shortened_.empty() && !FitApplied()) {
    // The cut text at the size it was cut for.
    s.resizeTextForBestFit = false;
    s.fontSize = shortenedSize_;
    return s;
  }
  if (s.resizeTextForBestFit || FitApplied() || !s.font || extents.x <= 0.0f || extents.y <= 0.0f) return s;
  const int size = OwnSize(s);
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs. A minimum above the
  // size becomes the size, and then nothing is left to shrink.
  const int least = std::clamp(resizeTextMinSize(), 1, std::max(1, size));
  if (least >= size || FitsAt(LayoutText(), s, size)) return s;
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = least;
  s.resizeTextMaxSize = size;
  return s;
}

std::string LabelAlias::LayoutText() const { return shortened_.empty() ? TextEx::LayoutText() : shortened_; }

void LabelAlias::OnPopulateMesh(engine::VertexHelper& vh) {
  // Cleared first, since LayoutText and GetGenerationSettings would otherwise answer with the
  // previous cut instead of the whole text.
  shortened_.clear();
  const bool oneLine = horizontalOverflow() != engine::HorizontalWrapMode::Wrap;
  const std::string whole = LayoutText();
  // Markup and inline pieces are not cut: a tag cut in two would show as letters.
  const bool cuttable = !whole.empty() && !HasInlineElements() &&
                        (!supportRichText() || whole.find('<') == std::string::npos);
  auto rect = rectTransform();
  const engine::Vector2 extents = rect ? rect->rect().size() : engine::Vector2::zero();
  if ((ellipsis || oneLine) && cuttable && font() && extents.x > 0.0f && extents.y > 0.0f) {
    const engine::TextGenerationSettings s = GetGenerationSettings(extents);
    if (!FitApplied()) {
      // With best fit on, the text is cut only if it fails at the minimum size; otherwise it has
      // just its own size to fit at.
      const int size = s.resizeTextForBestFit ? s.resizeTextMinSize : OwnSize(s);
      if (size > 0 && !FitsAt(whole, s, size)) {
        shortened_ = Shorten(whole, s, size);
        shortenedSize_ = size;
      }
    }
  }
  TextEx::OnPopulateMesh(vh);
}

}  // namespace riposte
