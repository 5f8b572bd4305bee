#pragma once
// The text component of windows and panels for texts of the language files: it holds an alias,
// translates it on every alias, mode or language change, and applies the language's font, size
// and line spacing. A literal text gets only the font and metrics. Refreshed on LanguageChanged
// while enabled. Main thread.
#include <cstddef>
#include <string>

#include "platform/ui/layout_group.h"
#include "ui/text/text_ex.h"

namespace riposte {

class LabelAlias : public TextEx {
 public:
  static constexpr const char* kModeErrorText = "#mode#";
  // Mode 1 translates each alias enclosed between two of these and keeps the rest as it is.
  static constexpr char kBlockMarker = '^';

  int mode = 0;
  int fontType = 0;
  bool useLanguageFont = true;
  bool scaleFontSize = true;
  int baseFontSize = 0;
  bool ownLineSpacing = false;
  // The label's own line spacing (the engine text's lineSpacing() is the applied one).
  float ownLineSpacingValue = 0.0f;
  bool upperCase = false;
  // A text too long for the label's box shrinks, down to the label's minimum size
  // (resizeTextMinSize); what still does not fit there wraps on a wrapping label and ends with
  // an ellipsis on a one-line label, or on a wrapping one with this set.
  bool ellipsis = false;

  void SetAlias(const std::string& alias);
  void SetAliasValue(const std::string& alias) { SetAlias(alias); }
  void SetText(const std::string& text);
  // A text from outside (a name, a chat line) as it stands: no alias, template or markup, in
  // the language's font.
  void SetLiteral(const std::string& text);
  void Clear();
  void SetMode(int mode);
  void SetUpperCase(bool flag);
  void SetBaseFontSize(int size);
  void SetLineSpacing(float spacing);
  const std::string& get_Alias() const { return alias_; }
  int GetMode() const { return mode; }
  int GetBaseFontSize() const { return baseFontSize; }
  float GetLineSpacing() const { return ownLineSpacingValue; }
  bool GetUpperCase() const { return upperCase; }
  // The markup text as set (the translation or the literal text).
  const std::string& GetText() const { return TextEx::GetText(); }
  void Refresh();
  int MeasureWidth();
  // The translation of the alias by the mode (no side effects).
  std::string Translate() const;

  // The text drawn when the ellipsis cut it; empty when the whole text is drawn.
  const std::string& ShortenedText() const { return shortened_; }
  engine::TextGenerationSettings GetGenerationSettings(const engine::Vector2& extents) override;

  std::string DumpState() const override;
  bool IsListening() const { return listening_; }
  ~LabelAlias() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ApplyFontSize();
  void ApplyLineSpacing();
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  std::string LayoutText() const override;

 private:
  // Whether the text lies inside the box of these settings at this size: no line wider, no word
  // broken, and, where the box cuts lines off, no line below it.
  bool FitsAt(const std::string& text, engine::TextGenerationSettings settings, int size);
  // The longest start of the text that, ended with an ellipsis, fits at this size.
  std::string Shorten(const std::string& text, const engine::TextGenerationSettings& settings, int size);
  void List();
  void Unlist();
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::string alias_;
  bool listening_ = false;
  // The place on the list of enabled labels the language change refreshes.
  std::size_t liveIndex_ = kNotListed;
  // Best fit switched on by ApplyFontSize for a language that enlarges the letters.
  bool grownFit_ = false;
  std::string shortened_;
  int shortenedSize_ = 0;
  // Lays trial texts out, so the label's own generators keep their results.
  engine::TextGenerator measure_;
 public:
  // result rows: literal text, then the layout element's minimum width from the measured text.
  void SetTextAndFit(const std::string& text);
};

// Also sets the preferred width of its layout element from the measured text.
class LabelAliasLE : public LabelAlias {
 public:
  void SetText(const std::string& text);

 private:
  engine::Ref<engine::LayoutElement> layoutElement_;
};

}  // namespace riposte
