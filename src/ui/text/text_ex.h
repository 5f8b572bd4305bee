#pragma once
// The game's text component: markup text with inline elements. A single tag in the text stands
// for an inline image or prefab instance drawn inside the line at the tag's place while the tag's
// own characters stay invisible. It keeps per-line and whole-text bounds, fits over-wide lines
// into a reference width, corrects the vertical alignment by the tight bounds, tints inline
// images grey while its button is not interactable, and raises TextChanged after every layout.
// Untrusted texts (names, chat, server texts) go through SetPlainText: no markup at all.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/text_ex_base.h"

namespace riposte {

class ResolutionImage;
class MarkupLineGraphic;
class UiButton;
class MarkupStandaloneTag;

enum class InlinePlacement : int32_t { Top = 0, Middle = 1, Bottom = 2, Anchor = 3 };

struct InlineElement {
  engine::Ref<engine::GameObject> prefabInstance;
  engine::Ref<ResolutionImage> image;
  engine::Ref<engine::RectTransform> rect;
};

struct InlineLayout {
  float width = 0.0f;
  float height = 0.0f;
  float scale = 1.0f;
  int32_t placement = static_cast<int32_t>(InlinePlacement::Middle);
  engine::Color colour = engine::Color::white();
  engine::Vector2 offset = engine::Vector2::zero();
  int32_t line = -1;
};

struct InlineHeightLimit {
  float factor = 1.0f;
  bool singleLine = false;
  bool enabled = false;
};

// The markup spellings of the attributes of a single tag.
struct InlineTagNames {
  static constexpr const char* kFolder = "folder";
  static constexpr const char* kSprite = "sprite";
  static constexpr const char* kColour = "color";
  static constexpr const char* kSize = "extent";
  static constexpr const char* kMinimum = "min";
  static constexpr const char* kMaximum = "max";
  static constexpr const char* kScale = "scale";
  static constexpr const char* kOffsetX = "dx";
  static constexpr const char* kOffsetY = "dy";
  static constexpr const char* kPlacement = "align";
  static constexpr const char* kFit = "fit";
  static constexpr const char* kFitOff = "off";
  static constexpr const char* kIndex = "index";
  static constexpr const char* kDefaultSprite = "ui/common/missing";
  static constexpr char kFolderSeparator = '/';
  static constexpr const char* kImageName = "InlineImage";
  static constexpr const char* kObjectName = "InlineObject";
};

class TextEx : public TextExBase {
 public:
  static constexpr float DefaultSizeFactor = 1.0f;
  static constexpr float kMaxElementWidth = 1000.0f;
  static inline const engine::Color DisabledTint{0.5f, 0.5f, 0.5f, 1.0f};

  // What the current language gives the text: three character sets (set 1 counts by the top
  // edge, set 2 by the bottom edge, set 3 horizontally only; each may be null) and the
  // alignment-correction flags: the localisation's, once it has read its settings; none before.
  struct Language {
    const CharSet* set1 = nullptr;
    const CharSet* set2 = nullptr;
    const CharSet* set3 = nullptr;
    bool exists = false;
    bool alignCorrection = false;
    bool alignFlag = false;
  };
  static Language CurrentLanguage();

  TextEx() = default;

  // Markup text: tags become inline elements.
  void SetText(const std::string& text);
  // A text from outside (names, chat, news, server texts): laid out as plain characters, no
  // tag of any kind is read.
  void SetPlainText(const std::string& text);
  // The raw text as last set.
  const std::string& GetText() const { return text_; }
  // The display text (what the generator lays out).
  const std::string& text() const override { return display_; }
  void set_text(const std::string& value) override { SetText(value); }
  std::string GetVisibleText() const;
  int GetVisibleCharCount(bool countLineBreaks) const;
  bool IsVisibleChar(int index) const override;

  engine::Event<>& TextChanged() { return text_changed_; }

  std::vector<engine::Ref<ResolutionImage>> GetInlineImages(bool includeMissing) const;
  std::vector<engine::Ref<engine::GameObject>> GetInlineObjects(bool includeMissing) const;
  bool HasInlineElements() const { return !anchors_.empty(); }
  const std::vector<VertexRange>& GetHiddenRanges() const { return hidden_; }
  const std::vector<InlineLayout>& layouts() const { return layouts_; }
  const std::vector<InlineElement>& elements() const { return elements_; }
  const std::vector<engine::Vector2>& anchorPositions() const { return anchor_positions_; }
  const std::vector<int32_t>& anchors() const { return anchors_; }
  engine::Vector3 GetAnchorOffset(int anchor) const;
  engine::Vector3 GetLastLineAnchorOffset(int anchor) const;
  engine::Vector3 GetLastLineTightAnchorOffset(int anchor) const;
  static std::string MakeObjectTag(int index, int size);
  void SetOwnerButton(const engine::Ref<UiButton>& button) { owner_button_ = button; }
  engine::Ref<engine::Button> GetOwnerSelectable() const { return owner_selectable_; }
  engine::Vector2 GetAvailableSize() const override;
  engine::Ref<engine::RectTransform> GetReferenceRect() const;

  float fitScale() const { return fit_scale_; }
  const engine::Bounds& textBounds() const { return text_bounds_; }
  const engine::Bounds& tightTextBounds() const { return tight_text_bounds_; }
  const std::vector<engine::Bounds>& lineBounds() const { return line_bounds_; }
  const std::vector<engine::Bounds>& tightLineBounds() const { return tight_line_bounds_; }

  // Set by builders.
  void SetPrefabs(std::vector<engine::Ref<engine::GameObject>> prefabs) { prefabs_ = std::move(prefabs); }
  void SetAlwaysFit(bool v) { always_fit_ = v; }
  void SetNeverFit(bool v) { never_fit_ = v; }
  void SetDefaultImageFolder(const std::string& folder) { default_folder_ = folder; }
  InlineHeightLimit& heightLimit() { return height_limit_; }
  bool fitReferenceEnabled() const { return fit_enabled_; }

  bool UseFitting() const override;
  bool IsReady() const override { return true; }
  engine::TextGenerationSettings GetGenerationSettings(const engine::Vector2& extents) override;

  static bool IsConsistent(const Vertices& vertices, const Ranges& lines, const std::string& text);
  bool UseGeometricAlignment() const;
  void AddDebugEntries(const Vertices& vertices, const Ranges& lines) override;
  void ResetBounds();
  void ComputeBounds(const Vertices& vertices, const Ranges& lines);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // "text=... fit=0.80 inline=2".
  std::string DumpState() const override;

 protected:
  void ModifyVertices(Vertices& vertices, Ranges& lines) override;
  int VisibleCharCount(bool countLineBreaks) const override { return GetVisibleCharCount(countLineBreaks); }
  std::string LayoutText() const override { return display_; }

 private:
  struct QueuedDestroy {
    InlineElement element;
    int frame = 0;
  };

  void ClearElements(bool deferred);
  void ProcessText(const std::string& text);
  void BuildElements();
  void CreateImageElement();
  void CreatePrefabElement(const MarkupStandaloneTag& tag);
  void BuildElement(std::size_t i, const MarkupStandaloneTag& tag);
  void PlaceElement(std::size_t i);
  void ResetPass();
  void AssignLines(const Ranges& lines);
  void LimitElementHeights(const Vertices& vertices, const Ranges& lines);
  void MakeRoomAndFit(Vertices& vertices, const Ranges& lines);
  void MakeRoom(Vertices& vertices, const VertexRange& line, int32_t a, float width);
  engine::Vector2 GetRoomSize(std::size_t i) const;
  void AlignVertically(Vertices& vertices, const Ranges& lines);
  std::u32string DisplayCodePoints() const;

  std::vector<InlineElement> elements_;
  std::vector<InlineLayout> layouts_;
  std::vector<engine::Vector2> anchor_positions_;
  std::vector<int32_t> anchors_;
  std::vector<VertexRange> hidden_;
  float fit_scale_ = 1.0f;
  std::vector<engine::Ref<engine::GameObject>> prefabs_;
  bool always_fit_ = false;
  bool never_fit_ = false;
  engine::Bounds text_bounds_;
  std::vector<engine::Bounds> line_bounds_;
  engine::Bounds tight_text_bounds_;
  std::vector<engine::Bounds> tight_line_bounds_;
  std::string default_folder_;
  engine::Ref<MarkupLineGraphic> line_graphic_;
  bool elements_invalid_ = false;
  bool defer_rebuild_ = false;
  bool fit_enabled_ = true;
  bool fit_attached_ = false;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> parent_group_;
  InlineHeightLimit height_limit_;
  std::vector<QueuedDestroy> destroy_queue_;
  engine::Ref<UiButton> owner_button_;
  engine::Event<> text_changed_;
  std::string display_;
  engine::Ref<engine::Button> owner_selectable_;
  bool plain_ = false;
};

}  // namespace riposte
