/*
 * Turns markup text into a display string with icon tags rewritten as quad placeholders, and keeps
 * one element, one layout and one anchor per tag, matched by index. Setting a text builds these
 * lists and the hidden vertex ranges. The layout pass then enters through ModifyVertices, which
 * opens room for the elements, fits and aligns the lines, and records anchor positions and bounds.
 * Update moves the element objects to those positions later, so they follow the mesh rather than
 * being placed inside the pass. Everything counts in code points, with four vertices to each.
 */
#include "ui/text/text_ex.h"

#include <algorithm>
#include <cmath>

#include "core/util/markup_parser.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "generic/object_util.h"
#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/time.h"
#include "platform/engine/unicode.h"
#include "ui/images/resolution_image.h"
#include "ui/internal/text/markup_line_graphic.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

constexpr std::size_t kMaxInlineElements = 64;
// Both openers are five characters long. BuildElements writes one over the other in place, so a
// change of length in either would shift every later tag start, anchor and hidden range.
constexpr std::string_view kTagOpener = "<icon";
constexpr std::string_view kQuadOpener = "<quad";


// A missing attribute gives nullopt, while one that is present but empty gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> Attribute(const MarkupStandaloneTag& tag, const char* name) {
  const MarkupAttribute* a = tag.GetAttribute(name);
  if (!a) return std::nullopt;
  return a->value();
}

float FloatAttribute(const MarkupStandaloneTag& tag, const char* name, float fallback) {
  auto value = Attribute(tag, name);
  if (!value) return fallback;
  // A value that does not parse gives 0, not the default.
  float parsed = 0.0f;
  ParseUtils::TryParseFloat(NullableText(*value), parsed);
  return parsed;
}

// The lower bound is tested first, so crossed bounds still give a result: Clamp(60, 80, 50) is 80
// and Clamp(100, 80, 50) is 50.
float Clamp(float v, float a, float b) {
  if (v < a) return a;
  if (v > b) return b;
  return v;
}

// Accepts a name in any ASCII case or a plain integer, and leaves out untouched when it returns
// false. Integers are not range checked; PlaceElement handles those other than 0, 1 and 2 like
// "anchor".
bool ParsePlacement(const std::string& text, int32_t& out) {
  const std::string lower = engine::ToLowerAscii(text);
  if (lower == "top") out = 0;
  else if (lower == "middle") out = 1;
  else if (lower == "bottom") out = 2;
  else if (lower == "anchor") out = 3;
  else {
    int32_t n = 0;
    if (!engine::TryParseInt32(lower, engine::NumberStyles::Integer, n)) return false;
    out = n;
  }
  return true;
}

}  // namespace

// Before the localisation is ready this returns null sets and false flags, so tight bounds are
// measured without character sets and the language never asks for alignment correction.
TextEx::Language TextEx::CurrentLanguage() {
  if (!Localization::TextSourcesReady()) return Language{};
  Language language;
  language.set1 = &Localization::GetGlyphSet1();
  language.set2 = &Localization::GetGlyphSet2();
  language.set3 = &Localization::GetGlyphSet3();
  const auto current = Localization::CurrentLanguage();
  language.exists = static_cast<bool>(current);
  language.alignCorrection = current && current->AdjustLayout;
  language.alignFlag = Localization::GetAdjustGlyphs();
  return language;
}

std::u32string TextEx::DisplayCodePoints() const { return ToCodePoints(display_); }

void TextEx::Awake() {
  TextExBase::Awake();
  ResetBounds();
  // The button on the own object wins over one on the direct parent; higher ancestors are not
  // searched. The result drives the disabled tint, default fitting and geometric alignment.
  owner_selectable_ = gameObject()->GetComponent<engine::Button>();
  if (!owner_selectable_ && transform()->parent()) {
    owner_selectable_ = transform()->parent()->gameObject()->GetComponent<engine::Button>();
  }
  // From here on GetReferenceRect gives a rectangle. It must be set before the text is set again
  // below, since fitting is skipped while it is false.
  fit_attached_ = true;
  if (auto parent = transform()->parent()) {
    parent_group_ = parent->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  }
  // plain_ remembers which setter ran last, so a text given before wake-up is set again in the
  // same mode.
  if (plain_) {
    SetPlainText(GetText());
  } else {
    SetText(GetText());
  }
}

void TextEx::OnDestroy() {
  TextExBase::OnDestroy();
  destroy_queue_.clear();
}

// The raw text goes to the base class and the processed one to display_. Old elements are cleared
// first because BuildElements appends to elements_ and then addresses them by tag index.
void TextEx::SetText(const std::string& text) {
  plain_ = false;
  ClearElements(true);
  if (supportRichText()) {
    ProcessText(MarkupParser::NormalizeStandaloneTags(text));
  } else {
    display_ = text;
    hidden_.clear();
    anchors_.clear();
    layouts_.clear();
  }
  Text::set_text(text);
  Rebuild();
}

void TextEx::SetPlainText(const std::string& text) {
  plain_ = true;
  ClearElements(true);
  display_ = text;
  hidden_.clear();
  anchors_.clear();
  layouts_.clear();
  anchor_positions_.clear();
  Text::set_text(text);
  Rebuild();
}

engine::TextGenerationSettings TextEx::GetGenerationSettings(const engine::Vector2& extents) {
  engine::TextGenerationSettings settings = TextExBase::GetGenerationSettings(extents);
  // Clearing hidden ranges alone would not be enough for plain text: with rich text on, the
  // generator would still interpret tags found in the characters.
  if (plain_) settings.richText = false;
  return settings;
}

// Empties elements_ at once, but with deferred set the objects live on until a later Update.
// Entries without a rect, left by a failed prefab, own no object and are skipped.
void TextEx::ClearElements(bool deferred) {
  elements_invalid_ = false;
  for (auto& element : elements_) {
    if (!element.rect) continue;
    if (deferred) {
      // An element queued in frame 100 is destroyed by the first Update in frame 101 or later.
      destroy_queue_.push_back({element, engine::Time::frameCount() + 1});
    } else {
      ObjectUtil::DestroyAndDeactivate(element.rect->gameObject());
    }
  }
  elements_.clear();
}

void TextEx::ProcessText(const std::string& text) {
  std::string processed = text;
  // The line graphic is created on the first text that needs it, and only while playing. Once it
  // exists it handles each later markup text too, including those without content elements.
  if (engine::Application::isPlaying() && !line_graphic_ && MarkupParser::HasContentElements(processed)) {
    line_graphic_ = MarkupLineGraphic::Create(this);
  }
  if (line_graphic_) {
    processed = line_graphic_->SetText(processed, color());
  } else if (MarkupParser::HasContentElements(processed)) {
    // Without a graphic the line tags still never reach the generator.
    MarkupParser::ParseContentElements(processed);
  }
  // Order matters here: BuildElements parses display_, and it may switch fit_enabled_ off for a
  // tag, so both are set before the call. This also stops one text's fit setting from carrying
  // over to the next.
  display_ = processed;
  fit_enabled_ = true;
  BuildElements();
}

// Rebuilds anchors, layouts and hidden ranges from display_ and appends one element per tag. Index
// i must mean the same tag in all of these lists, so nothing in the loop may skip an entry.
void TextEx::BuildElements() {
  anchors_.clear();
  hidden_.clear();
  layouts_.clear();
  if (!engine::Application::isPlaying() || !supportRichText()) {
    anchor_positions_.clear();
    ClearElements(false);
    return;
  }
  std::vector<MarkupStandaloneTag> tags = MarkupParser::ParseStandaloneTags(display_);
  if (tags.size() > kMaxInlineElements) {
    Log::Error("TextEx: " + std::to_string(tags.size()) + " inline tags, only the first " +
               std::to_string(kMaxInlineElements) + " are shown");
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(kMaxInlineElements), tags.end());
  }
  // Sized after the cut to the maximum, because BuildElement writes layouts_[i] directly.
  layouts_.assign(tags.size(), InlineLayout{});
  std::u32string cps = ToCodePoints(display_);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const MarkupStandaloneTag& tag = tags[i];
    // The anchor is the last vertex of the tag's first character: a tag starting at character 5
    // has quad vertices 20 to 23 and anchor 23.
    anchors_.push_back(4 * tag.start() + 3);
    VertexRange range = VertexRange::FromChars(tag.start(), tag.Length());
    range.set_kind(kRangeInline);
    hidden_.push_back(range);
    if (!tag.GetAttribute(InlineTagNames::kIndex)) {
      CreateImageElement();
    } else {
      CreatePrefabElement(tag);
    }
    BuildElement(i, tag);
    // The generator lays the tag out as its inline quad: one placeholder, the rest invisible.
    const std::size_t at = static_cast<std::size_t>(tag.start());
    // Only the opener is overwritten, code point by code point, so the string keeps its length and
    // the positions already stored stay valid. The check keeps the write inside the text.
    if (at + kQuadOpener.size() <= cps.size()) {
      for (std::size_t k = 0; k < kQuadOpener.size(); ++k) cps[at + k] = static_cast<char32_t>(kQuadOpener[k]);
    }
  }
  if (!tags.empty()) {
    std::string rewritten;
    rewritten.reserve(display_.size());
    for (char32_t c : cps) engine::unicode::Append(rewritten, c);
    display_ = std::move(rewritten);
  }
  std::vector<CharRange> tagRanges;
  // Ranges are collected from the rewritten string, since that is what the generator lays out and
  // what the vertices will correspond to.
  MarkupParser::CollectTagRanges(display_, tagRanges);
  for (const CharRange& r : tagRanges) {
    VertexRange range(r.start, r.end);
    range.set_kind(kRangeRichTag);
    hidden_.push_back(range);
  }
  // Inline and rich tag ranges were appended in two groups, so the combined list is not yet in
  // text order.
  AnchorLayout::SortRangesByStart(hidden_);
}

void TextEx::CreateImageElement() {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(InlineTagNames::kImageName);
  object->transform()->SetParent(transform(), false);
  object->set_layer(gameObject()->layer());
  auto image = object->AddComponent<ResolutionImage>();
  // The image must not take pointer hits away from a button it is drawn over.
  image->set_raycastTarget(false);
  auto rect = engine::RefCast<engine::RectTransform>(object->transform());
  rect->set_localPosition(engine::Vector3::zero());
  rect->set_localScale(engine::Vector3::one());
  // A provisional size. The layout takes its width and aspect from the sprite, and PlaceElement
  // overwrites this value.
  rect->set_sizeDelta(engine::Vector2(50.0f, 50.0f));
  elements_.push_back({nullptr, image, rect});
  // Stays inactive until PlaceElement knows its line and position; otherwise it would show at the
  // text's origin.
  object->SetActive(false);
}

void TextEx::CreatePrefabElement(const MarkupStandaloneTag& tag) {
  const int index = ParseUtils::IntOrDefault(Attribute(tag, InlineTagNames::kIndex), 0);
  if (index < 0 || static_cast<std::size_t>(index) >= prefabs_.size() || !prefabs_[static_cast<std::size_t>(index)]) {
    Log::Error("TextEx: no prefab " + std::to_string(index) + " for an inline tag of \"" + display_ + "\"");
    // An empty element keeps the indexes aligned with the tags. It is never placed, but a size
    // given in its tag still reserves room in the line.
    elements_.push_back({});
    return;
  }
  auto instance = engine::Object::Instantiate(prefabs_[static_cast<std::size_t>(index)], transform(), false);
  if (!instance) {
    elements_.push_back({});
    return;
  }
  instance->set_name(InlineTagNames::kObjectName);
  auto rect = engine::RefCast<engine::RectTransform>(instance->transform());
  if (!rect) rect = instance->AddComponent<engine::RectTransform>();
  rect->set_localPosition(engine::Vector3::zero());
  elements_.push_back({instance, nullptr, rect});
  instance->SetActive(false);
}

// Resolves one tag into its layout: natural size from the sprite or prefab rect, then the tag's
// size, limits, scale, placement, colour and offset. A 64 by 32 sprite has aspect 0.5, so a
// requested width of 40 gives a height of 20.
void TextEx::BuildElement(std::size_t i, const MarkupStandaloneTag& tag) {
  InlineElement& element = elements_[i];
  InlineLayout layout;
  engine::Color colour = engine::Color::white();
  if (auto c = Attribute(tag, InlineTagNames::kColour)) {
    engine::ColorUtility::TryParseHtmlString(*c, colour);
  }
  float width = 0.0f;
  float aspect = 1.0f;
  if (element.image) {
    std::optional<std::string> folder = Attribute(tag, InlineTagNames::kFolder);
    if (!folder && !default_folder_.empty()) folder = default_folder_;
    if (folder) {
      std::string f = *folder;
      if (f.empty() || f.back() != InlineTagNames::kFolderSeparator) f.push_back(InlineTagNames::kFolderSeparator);
      element.image->SetPrefix(f);
    }
    if (auto sprite = Attribute(tag, InlineTagNames::kSprite)) element.image->SetPath(*sprite);
    // When the requested sprite is not there, the default one is loaded instead. The prefix is
    // replaced first because the tag's folder applies only to the tag's own sprite.
    if (!element.image->sprite()) {
      element.image->SetPrefix("");
      element.image->SetPath(InlineTagNames::kDefaultSprite);
    }
    if (auto sprite = element.image->sprite()) {
      width = sprite->rect().width;
      // A zero width would divide by zero, so the aspect falls back to square.
      aspect = width != 0.0f ? sprite->rect().height / width : 1.0f;
    }
  } else if (element.rect) {
    const engine::Vector2 size = element.rect->sizeDelta();
    width = size.x;
    aspect = size.x != 0.0f ? size.y / size.x : 1.0f;
  }
  const bool hasSize = tag.GetAttribute(InlineTagNames::kSize) != nullptr;
  if (hasSize) width = FloatAttribute(tag, InlineTagNames::kSize, width);
  const float minimum = Clamp(FloatAttribute(tag, InlineTagNames::kMinimum, 0.0f), 0.0f, kMaxElementWidth);
  const float maximum = Clamp(FloatAttribute(tag, InlineTagNames::kMaximum, kMaxElementWidth), 0.0f, kMaxElementWidth);
  // The limits act on width alone, and height follows through the aspect. The default factor comes
  // after them and applies only when the tag names no size.
  width = Clamp(width, minimum, maximum);
  if (!hasSize) width *= DefaultSizeFactor;
  layout.width = width;
  layout.height = aspect * width;
  layout.scale = FloatAttribute(tag, InlineTagNames::kScale, 1.0f);
  if (auto p = Attribute(tag, InlineTagNames::kPlacement)) {
    int32_t placement = 1;
    if (ParsePlacement(*p, placement)) {
      layout.placement = placement;
    } else {
      Log::Error("TextEx: unknown placement \"" + *p + "\", middle is used");
    }
  }
  layout.colour = colour;
  layout.offset = engine::Vector2(FloatAttribute(tag, InlineTagNames::kOffsetX, 0.0f),
                                  FloatAttribute(tag, InlineTagNames::kOffsetY, 0.0f));
  // No line is known until AssignLines runs in the layout pass, and PlaceElement ignores the
  // element while this is negative.
  layout.line = -1;
  // One tag with fitting off turns off line fitting for the whole text, not just for its own line.
  if (auto fit = Attribute(tag, InlineTagNames::kFit); fit && *fit == InlineTagNames::kFitOff) fit_enabled_ = false;
  layouts_[i] = layout;
}

void TextEx::Update() {
  if (!engine::Application::isPlaying()) return;
  // ResetPass only raises this flag during the layout pass; the objects themselves are destroyed
  // here.
  if (elements_invalid_) ClearElements(false);
  const int frame = engine::Time::frameCount();
  for (auto it = destroy_queue_.begin(); it != destroy_queue_.end();) {
    if (it->frame <= frame) {
      if (it->element.rect) {
        it->element.rect->gameObject()->SetActive(false);
        engine::Object::Destroy(it->element.rect->gameObject());
      }
      it = destroy_queue_.erase(it);
    } else {
      ++it;
    }
  }
  if (defer_rebuild_ || (!supportRichText() && !hidden_.empty() && !plain_)) {
    defer_rebuild_ = false;
    SetText(GetText());
    SetVerticesDirty();
    SetLayoutDirty();
    return;
  }
  // Elements and layouts are filled when the text is set, anchor positions only by a layout pass.
  // Unequal counts mean index i may not refer to the same tag, so nothing is moved.
  if (layouts_.size() == elements_.size() && elements_.size() == anchor_positions_.size()) {
    for (std::size_t i = 0; i < elements_.size(); ++i) PlaceElement(i);
  }
}

// Runs for each element on every Update, so a button's change of interactability shows without a
// new layout.
void TextEx::PlaceElement(std::size_t i) {
  const InlineLayout& layout = layouts_[i];
  InlineElement& element = elements_[i];
  if (layout.line < 0 || !element.rect) return;
  // The bounds can hold fewer lines than when the line index was stored, for example after a
  // reset.
  if (static_cast<std::size_t>(layout.line) >= tight_line_bounds_.size()) return;
  const engine::Vector2 anchor = anchor_positions_[i];
  // The fit scale shrinks or grows the element together with the glyphs of the fitted lines.
  const engine::Vector2 size(layout.width * fit_scale_ * layout.scale, layout.height * fit_scale_ * layout.scale);
  element.rect->set_sizeDelta(size);
  const engine::Bounds& b = tight_line_bounds_[static_cast<std::size_t>(layout.line)];
  float y = anchor.y;
  // Sets the vertical centre from the line's tight bounds. With a line top at 30 and a height of
  // 20, top placement gives 20, so the upper edges meet. Other values keep the anchor's own
  // height.
  switch (layout.placement) {
    case 0: y = b.max().y - size.y / 2.0f; break;
    case 1: y = b.center.y; break;
    case 2: y = b.min().y + size.y / 2.0f; break;
    default: break;
  }
  const engine::Vector2 pivot = element.rect->pivot();
  // Converts the wanted centre into a pivot position. At width 40, a pivot of 0 moves x by -20,
  // 0.5 by nothing and 1 by +20, so the centre lands on the anchor plus offset for any pivot.
  const engine::Vector2 position(anchor.x + layout.offset.x + size.x * (pivot.x - 0.5f),
                                 y + layout.offset.y + size.y * (pivot.y - 0.5f));
  element.rect->set_localPosition(engine::Vector3(position.x, position.y, 0.0f));
  if (element.image) {
    engine::Color c = layout.colour;
    if (owner_selectable_ && !owner_selectable_->IsInteractable()) {
      c = engine::Color(c.r * DisabledTint.r, c.g * DisabledTint.g, c.b * DisabledTint.b, c.a * DisabledTint.a);
    }
    element.image->set_color(c);
  }
  element.rect->gameObject()->SetActive(true);
}

std::string TextEx::GetVisibleText() const {
  const std::u32string cps = DisplayCodePoints();
  std::string out;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    // Hidden ranges are in vertices, so character i is looked up by its first vertex, 4 * i; -1
    // means that no range covers it.
    if (AnchorLayout::FindRange(&hidden_, static_cast<int32_t>(4 * i), false) != -1) continue;
    engine::unicode::Append(out, cps[i]);
  }
  return out;
}

int TextEx::GetVisibleCharCount(bool countLineBreaks) const {
  const std::u32string cps = DisplayCodePoints();
  int count = static_cast<int>(cps.size());
  // Converts a vertex range to characters: start 8 and end 19 give (19 - 8 - 3) / 4 + 1 = 3. Each
  // range is subtracted in full, so the count relies on ranges not overlapping.
  for (const auto& r : hidden_) count -= (r.end() - r.start() - 3) / 4 + 1;
  if (!countLineBreaks) count -= static_cast<int>(std::count(cps.begin(), cps.end(), U'\n'));
  return count;
}

bool TextEx::IsVisibleChar(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= engine::unicode::Length(display_)) return false;
  return AnchorLayout::FindRange(&hidden_, 4 * index, false) == -1;
}

// With includeMissing the result has one entry per element in tag order, null where the element
// has no image. Without it, positions in the list no longer match tag indexes.
std::vector<engine::Ref<ResolutionImage>> TextEx::GetInlineImages(bool includeMissing) const {
  std::vector<engine::Ref<ResolutionImage>> out;
  for (const auto& e : elements_) {
    if (e.image || includeMissing) out.push_back(e.image);
  }
  return out;
}

std::vector<engine::Ref<engine::GameObject>> TextEx::GetInlineObjects(bool includeMissing) const {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (const auto& e : elements_) {
    if (e.prefabInstance || includeMissing) out.push_back(e.prefabInstance);
  }
  return out;
}

engine::Vector3 TextEx::GetAnchorOffset(int anchor) const { return AnchorLayout::GetAnchorOffset(anchor, text_bounds_); }

engine::Vector3 TextEx::GetLastLineAnchorOffset(int anchor) const {
  // Bounds are empty before the first successful layout and after a reset, and back() on an empty
  // vector is undefined.
  if (line_bounds_.empty()) {
    Log::Error("TextEx: no lines yet");
    return engine::Vector3::zero();
  }
  return AnchorLayout::GetAnchorOffset(anchor, line_bounds_.back());
}

engine::Vector3 TextEx::GetLastLineTightAnchorOffset(int anchor) const {
  if (tight_line_bounds_.empty()) {
    Log::Error("TextEx: no lines yet");
    return engine::Vector3::zero();
  }
  return AnchorLayout::GetAnchorOffset(anchor, tight_line_bounds_.back());
}

// MakeObjectTag(2, 40) yields an icon tag with index=2 and extent=40, which BuildElements turns
// into an instance of prefabs_[2] with width 40.
std::string TextEx::MakeObjectTag(int index, int size) {
  return std::string(kTagOpener) + " " + InlineTagNames::kIndex + "=" + std::to_string(index) + " " +
         InlineTagNames::kSize + "=" + std::to_string(size) + ">";
}

// Chooses the rectangle whose width limits the lines. A text that is the only active child of a
// layout group may use the group's whole rect; with two or more active children it keeps to its
// own. Null before Awake.
engine::Ref<engine::RectTransform> TextEx::GetReferenceRect() const {
  if (!fit_attached_) return nullptr;
  if (!parent_group_) return rectTransform();
  int active = 0;
  const auto groupTransform = parent_group_->transform();
  for (int k = 0; k < groupTransform->childCount(); ++k) {
    if (groupTransform->GetChild(k)->gameObject()->activeSelf()) ++active;
  }
  if (active >= 2) return rectTransform();
  return engine::RefCast<engine::RectTransform>(groupTransform);
}

engine::Vector2 TextEx::GetAvailableSize() const {
  if (!fit_attached_) {
    if (engine::Application::isPlaying()) Log::Error("TextEx: fitting asked before wake-up");
    return TextExBase::GetAvailableSize();
  }
  auto rect = GetReferenceRect();
  return rect ? rect->rect().size() : TextExBase::GetAvailableSize();
}

// never_fit_ wins over always_fit_, and both matter only with best fit on. Without either, only
// texts tied to a button are fitted.
bool TextEx::UseFitting() const {
  if (!resizeTextForBestFit() || never_fit_) return false;
  return always_fit_ || owner_selectable_ || owner_button_;
}

// Vertex arithmetic holds only when each code point has its quad: 5 characters need exactly 20
// vertices. An empty text with one line passes here and is dropped later by the minimum of four
// vertices.
bool TextEx::IsConsistent(const Vertices& vertices, const Ranges& lines, const std::string& text) {
  return vertices.size() == 4 * engine::unicode::Length(text) && !lines.empty();
}

bool TextEx::UseGeometricAlignment() const {
  if (alignByGeometry()) return true;
  if (!owner_button_ && !owner_selectable_) return false;
  const Language language = CurrentLanguage();
  return language.exists && language.alignCorrection && language.alignFlag;
}

void TextEx::ResetBounds() {
  const engine::Vector3 p = transform()->position();
  text_bounds_ = engine::Bounds(p, engine::Vector3::zero());
  tight_text_bounds_ = engine::Bounds(p, engine::Vector3::zero());
  line_bounds_.clear();
  tight_line_bounds_.clear();
}

// Drops everything derived from the current text, so PlaceElement finds no matching lists. Called
// inside the layout pass, it leaves object destruction to Update.
void TextEx::ResetPass() {
  elements_invalid_ = true;
  layouts_.clear();
  anchor_positions_.clear();
  anchors_.clear();
  hidden_.clear();
  ResetBounds();
  fit_scale_ = 1.0f;
}

void TextEx::AddDebugEntries(const Vertices& vertices, const Ranges& lines) {
  TextExBase::AddDebugEntries(vertices, lines);
  // Entries come from the bounds of the latest ComputeBounds. Each kind has its own depth, so
  // outlines that coincide in x and y stay apart in z.
  const engine::Ref<TextExDebugOverlay> overlay = DebugOverlay();
  if (!overlay) return;
  using O = TextExDebugOverlay;
  if (O::GetSwitch(O::kLineBounds)) {
    for (const engine::Bounds& b : line_bounds_) overlay->AddEntry(b, 2.0f, engine::Color::cyan(), -3.0f);
  }
  if (O::GetSwitch(O::kTightLineBounds)) {
    for (const engine::Bounds& b : tight_line_bounds_) overlay->AddEntry(b, 2.0f, engine::Color::green(), -5.0f);
  }
  if (O::GetSwitch(O::kTextBounds)) overlay->AddEntry(text_bounds_, 2.0f, engine::Color::yellow(), 7.0f);
  if (O::GetSwitch(O::kTightTextBounds)) overlay->AddEntry(tight_text_bounds_, 2.0f, engine::Color::red(), 9.0f);
}

// The steps depend on each other: lines are assigned before room is made, heights are limited
// before widths are reserved, and alignment follows fitting because fitting changes the bounds.
// Anchors and final bounds are read last, once the vertices have stopped moving.
void TextEx::ModifyVertices(Vertices& vertices, Ranges& lines) {
  elements_invalid_ = false;
  defer_rebuild_ = false;
  fit_scale_ = 1.0f;
  anchor_positions_.clear();
  ResetBounds();
  const bool consistent = IsConsistent(vertices, lines, LayoutText());
  // Without best fit, a mismatch resets the inline state but leaves the vertices as they are and
  // asks for no retry.
  if (!consistent && !resizeTextForBestFit()) {
    ResetPass();
    if (line_graphic_) line_graphic_->Clear();
    return;
  }
  if (consistent) {
    AssignLines(lines);
    LimitElementHeights(vertices, lines);
    if (!anchors_.empty()) MakeRoomAndFit(vertices, lines);
    if (UseGeometricAlignment()) AlignVertically(vertices, lines);
    for (int32_t a : anchors_) {
      // A skipped anchor leaves anchor_positions_ shorter than elements_, which makes Update place
      // no element at all.
      if (a < 1 || static_cast<std::size_t>(a) >= vertices.size()) continue;
      const auto& p = vertices[static_cast<std::size_t>(a)].position;
      const auto& q = vertices[static_cast<std::size_t>(a - 1)].position;
      anchor_positions_.emplace_back((p.x + q.x) / 2.0f, (p.y + q.y) / 2.0f);
    }
    ComputeBounds(vertices, lines);
  }
  // A best-fit mismatch or a text that is not ready draws nothing, and the flag makes the next
  // Update while playing start again from the raw text.
  defer_rebuild_ = !consistent || !IsReady();
  if (defer_rebuild_ || vertices.size() < 4) {
    vertices.clear();
    ResetPass();
    if (line_graphic_) line_graphic_->Clear();
    return;
  }
  if (line_graphic_) line_graphic_->Layout(vertices, lines, *this);
}

// Stores the first line that contains each anchor. An anchor found in no line keeps its previous
// value, -1 after a fresh build.
void TextEx::AssignLines(const Ranges& lines) {
  for (std::size_t i = 0; i < layouts_.size() && i < anchors_.size(); ++i) {
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (AnchorLayout::RangeContains(lines[j], anchors_[i])) {
        layouts_[i].line = static_cast<int32_t>(j);
        break;
      }
    }
  }
}

void TextEx::LimitElementHeights(const Vertices& vertices, const Ranges& lines) {
  if (!height_limit_.enabled) return;
  // Unless singleLine is set, a text of one line is exempt, as there is no neighbouring line to
  // collide with.
  if (!height_limit_.singleLine && lines.size() < 2) return;
  const float tallest = AnchorLayout::MaxRangeHeight(vertices, lines, &hidden_, true);
  const float spacing = lineSpacing() > 1.0f ? lineSpacing() : 1.0f;
  const float cap = height_limit_.factor * tallest * spacing;
  for (auto& layout : layouts_) {
    if (layout.height > cap && layout.height > 0.0f) {
      const float k = cap / layout.height;
      layout.width *= k;
      layout.height *= k;
    }
  }
}

// Includes a 5 percent margin and the tag's scale but not the fit scale: width 40 at scale 2
// reserves 84.
engine::Vector2 TextEx::GetRoomSize(std::size_t i) const {
  const InlineLayout& l = layouts_[i];
  return engine::Vector2(l.width * 1.05f * l.scale, l.height * 1.05f * l.scale);
}

// First widens each placeholder to its element's room, then fits the lines. The fit must come
// second, since the added room is what can make a line too wide.
void TextEx::MakeRoomAndFit(Vertices& vertices, const Ranges& lines) {
  fit_scale_ = 1.0f;
  for (std::size_t i = 0; i < anchors_.size() && i < layouts_.size(); ++i) {
    const int32_t a = anchors_[i];
    if (a < 1 || static_cast<std::size_t>(a) >= vertices.size()) continue;
    const VertexRange line = AnchorLayout::GetRangeAt(&lines, a);
    MakeRoom(vertices, line, a, GetRoomSize(i).x);
  }
  if (horizontalOverflow() != engine::HorizontalWrapMode::Wrap || GetVisibleCharCount(false) < 1) return;
  std::vector<engine::Bounds> lineBounds = AnchorLayout::GetBoundsPerRange(lines, vertices, &hidden_, true);
  for (std::size_t k = 0; k < lineBounds.size(); ++k) {
    for (std::size_t j = 0; j < layouts_.size() && j < anchors_.size(); ++j) {
      const int32_t a = anchors_[j];
      if (layouts_[j].line != static_cast<int32_t>(k) || a < 0 || static_cast<std::size_t>(a) >= vertices.size()) continue;
      const engine::Vector2 room = GetRoomSize(j);
      const engine::Vector3 p = vertices[static_cast<std::size_t>(a)].position;
      // Line bounds leave out hidden characters, so the element's box is added by hand, standing
      // on the anchor vertex. An anchor at (100, 20) with room 42 by 21 covers x 79 to 121 and y
      // 20 to 41.
      lineBounds[k].Encapsulate(engine::Bounds(engine::Vector3(p.x, p.y + room.y / 2.0f, p.z),
                                               engine::Vector3(room.x, room.y, 0.0f)));
    }
  }
  if (fit_enabled_ && fit_attached_) {
    fit_scale_ = AnchorLayout::FitRangesToWidth(lineBounds, lines, vertices, &hidden_, true,
                                                static_cast<int>(alignment()), GetAvailableSize().x, 0.01f);
  }
}

// Shifts the rest of the line by the difference between the wanted width and the placeholder's.
// For 42 wanted and 12 present, 30 is added: after the tag when left aligned, 15 to each side when
// centred, before it when right aligned. The edge or centre the line is aligned to thus stays put.
// A negative difference closes the gap.
void TextEx::MakeRoom(Vertices& vertices, const VertexRange& line, int32_t a, float width) {
  const float room = width - std::fabs(vertices[static_cast<std::size_t>(a)].position.x -
                                       vertices[static_cast<std::size_t>(a - 1)].position.x);
  const int anchor = static_cast<int>(alignment());
  float before = 0.0f, after = 0.0f;
  if (anchor <= 8) {
    switch (anchor % 3) {
      case 0: after = room; break;
      case 1: before = -room / 2.0f; after = room / 2.0f; break;
      default: before = -room; break;
    }
  }
  // The placeholder's quad spans a - 3 to a, so a - 4 is the last vertex before it and a + 1 the
  // first one after it.
  AnchorLayout::OffsetVertices(vertices, line.start(), a - 4, &hidden_, engine::Vector3(before, 0.0f, 0.0f));
  AnchorLayout::OffsetVertices(vertices, a + 1, line.end(), &hidden_, engine::Vector3(after, 0.0f, 0.0f));
  AnchorLayout::HideQuad(vertices, a, before, after);
}

void TextEx::AlignVertically(Vertices& vertices, const Ranges& lines) {
  if (vertices.empty() || lines.empty()) return;
  // Room and fitting have moved vertices since the last bounds, so the tight bounds must be fresh
  // before the shift is measured.
  ComputeBounds(vertices, lines);
  auto rect = rectTransform();
  if (!rect) return;
  const engine::Rect r = rect->rect();
  const float rMaxY = r.y + r.height, rMinY = r.y;
  const float tMaxY = tight_text_bounds_.max().y, tMinY = tight_text_bounds_.min().y;
  const int anchor = static_cast<int>(alignment());
  float d = 0.0f;
  // For a rect from -50 to 50 and tight text from -10 to 30, top alignment shifts by 20, middle by
  // (20 - 40) / 2 = -10, which centres it at -20 to 20, and bottom by -40.
  if (anchor <= 2) d = rMaxY - tMaxY;
  else if (anchor <= 5) d = ((rMaxY - tMaxY) - (tMinY - rMinY)) / 2.0f;
  else if (anchor <= 8) d = rMinY - tMinY;
  if (std::fabs(d) > 0.01f) AnchorLayout::OffsetAll(vertices, engine::Vector3(0.0f, d, 0.0f));
}

// Entry j of both line lists belongs to lines[j], which is how layout.line finds its bounds. Too
// few vertices or no lines leave the previous bounds in place and raise no event.
void TextEx::ComputeBounds(const Vertices& vertices, const Ranges& lines) {
  if (vertices.size() < 4 || lines.empty()) return;
  line_bounds_.clear();
  tight_line_bounds_.clear();
  const std::u32string cps = ToCodePoints(LayoutText());
  const Language language = CurrentLanguage();
  for (const auto& r : lines) {
    line_bounds_.push_back(AnchorLayout::GetRangeBounds(vertices, r.start() + 3, r.end(), &hidden_, true));
    tight_line_bounds_.push_back(AnchorLayout::GetRangeBounds(vertices, r.start() + 3, r.end(), &hidden_, true, &cps,
                                                              language.set1, language.set2, language.set3));
  }
  text_bounds_ = line_bounds_.front();
  for (std::size_t i = 1; i < line_bounds_.size(); ++i) text_bounds_.Encapsulate(line_bounds_[i]);
  tight_text_bounds_ = tight_line_bounds_.front();
  for (std::size_t i = 1; i < tight_line_bounds_.size(); ++i) tight_text_bounds_.Encapsulate(tight_line_bounds_[i]);
  // Listeners see the new bounds, but inline elements still stand where the last Update put them.
  text_changed_.Invoke();
}

std::string TextEx::DumpState() const {
  std::string shown = display_.size() > 57 ? display_.substr(0, 57) : display_;
  std::string out = "text=\"" + shown + "\"";
  out += " fit=" + engine::FormatFloat(fit_scale_);
  out += " inline=" + std::to_string(elements_.size());
  return out;
}

}  // namespace riposte
