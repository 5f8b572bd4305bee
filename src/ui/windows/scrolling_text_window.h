#pragma once
// A long text of titled paragraphs that scrolls by itself from top to bottom and closes when it
// reaches the end (unless the template asks to scroll up instead, which never closes). Made
// from its template by code; while open it is on the window stack, so the back key closes it.
// The document is read from the data folder, per language, bounded before it is read: a
// refused or missing document gives no rows, and the empty window still scrolls and closes.
// Main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "ui/text/label_alias.h"
#include "ui/windows/scrolling_text_document.h"

namespace riposte {

class TextRow : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> bodyLabel;
  engine::Ref<engine::LayoutElement> layoutElement;

  void Set(const std::string& title, const std::string& body);
};

class ScrollingTextWindow : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/ScrollingTextWindow";
  static constexpr const char* kRowPrefabPath = "UI/ScrollingTextRow";
  static constexpr const char* kObjectName = "ScrollingTextWindow";
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr const char* kCloseCaption = "button_close";
  // The document's file names (the first for the language below).
  static constexpr const char* kDocumentFolder = "data/";
  static constexpr const char* kLanguageFileName = "scrolling_text_de.xml";
  static constexpr const char* kFileName = "scrolling_text.xml";
  static constexpr const char* kFileLanguage = "de";
  using RowText = ScrollingTextDocument::Row;

  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Transform> rowsParent;
  engine::Ref<TextRow> rowTemplate;
  float slowSpeed = 0.01f;
  float fastSpeed = 0.05f;
  std::function<void()> closedCallback;
  bool reverseMode = false;
  bool fastMode = false;

  // A new window from the template under the window layer; null when it cannot be made.
  static engine::Ref<ScrollingTextWindow> Create(std::function<void()> closedCallback);
  static std::string DocumentPath();
  // The rows of a document's text; none for a text too large, unreadable or too deep; at most
  // kMaxRows (the rest is logged and left out).
  static std::vector<RowText> ReadRows(std::string_view text);
  static void RegisterPrefab();

  void Open();
  // Runs the closed callback once and destroys the window.
  void Close();
  void OnBack(int) { Close(); }
  // 1 at the top, 0 at the bottom.
  float Position() const { return position_; }
  bool IsClosed() const { return closed_; }
  int RowCount() const { return rowCount_; }

  std::string DumpState() const override;

 protected:
  void Start() override { Open(); }
  void Update() override;
  void OnDestroy() override;

 private:
  void SetPosition(float position);
  float position_ = 1.0f;
  bool opened_ = false;
  bool closed_ = false;
  int rowCount_ = 0;
};

}  // namespace riposte
