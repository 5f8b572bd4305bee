#pragma once
// The glyph metrics every font lays out with: DejaVu Sans read through FreeType, the same files
// the screenshots draw the glyphs from, so the layout's pen positions and the drawn shapes agree.
// The tables are read once and never change; they answer in ems (multiply by the pixel size).
// Without the font files the metrics fall back to fixed advances by character class (logged
// once), so a machine without the fonts still lays text out the same way every run.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class FontStyle;

class FontMetrics {
 public:
  // DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf and DejaVuSans-BoldOblique.ttf.
  static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                            "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf"};
  // What a character the font lacks is drawn (and laid out) as.
  static constexpr char32_t kReplacement = 0xFFFD;

  // The metrics of the font files, read on first use.
  static const FontMetrics& Shared();

  explicit FontMetrics(const std::string& folder);

  // True when the style's font file was read (else the class widths answer).
  bool real(FontStyle style) const;
  // The pen's advance of the character, in ems.
  float Advance(char32_t c, FontStyle style) const;
  // The pair's kerning (added to the left character's advance), in ems; 0 for most pairs.
  float Kerning(char32_t left, char32_t right, FontStyle style) const;
  // The font's line box above and below the baseline, in ems (both positive).
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }

 private:
  struct Face {
    bool real = false;
    float units = 1.0f;  // per em
    std::vector<std::pair<char32_t, std::uint16_t>> glyphs;  // by character: its glyph index
    std::vector<std::uint16_t> advances;                      // by glyph index, font units
    std::vector<std::pair<std::uint32_t, std::int16_t>> kerning;  // (left << 16 | right) sorted
    std::uint16_t replacement = 0;
  };
  static bool Read(const std::string& path, Face& face, float& ascender, float& descender);
  int GlyphOf(const Face& face, char32_t c) const;

  std::array<Face, 4> faces_;
  float ascender_ = 0.8f;
  float descender_ = 0.2f;
};

}  // namespace engine
