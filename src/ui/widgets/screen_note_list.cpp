/*
 * Keeps the notes in memory and mirrors them into an XML element. Bind loads the list from that
 * element and replaces what was there; after that Add and Remove change the tree first, ask for a
 * save, then change the vector and raise their event. Names act as the key, with Find as the
 * duplicate check for both loading and adding. Until an element is bound, changes stay in memory
 * and no save is requested.
 */
#include "ui/widgets/screen_note_list.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "platform/engine/number_format.h"

namespace riposte {
namespace {

constexpr const char* kName = "name";
constexpr const char* kText = "text";
constexpr const char* kText2 = "text2";
constexpr const char* kTarget = "target";
constexpr const char* kType = "type";
constexpr const char* kAutoPlace = "auto";
constexpr const char* kSize1 = "size1";
constexpr const char* kSize2 = "size2";
constexpr const char* kLayer = "layer";
constexpr const char* kStyle = "style";
constexpr const char* kPointX[] = {"x1", "x2", "x3", "x4"};
constexpr const char* kPointY[] = {"y1", "y2", "y3", "y4"};
// The saved list is outside input: a longer one is read up to here.
constexpr std::size_t kMaxNotes = 256;

// Numbers of the saved notes through the invariant reader and writer.
float ScreenNoteListReadFloat(const pugi::xml_attribute& attribute) {
  float value = 0.0f;
  // A number that fails to parse loads as 0, so one bad value does not cost the rest of the note.
  if (!engine::TryParseFloat(attribute.as_string(""), engine::NumberStyles::Float, value)) return 0.0f;
  return value;
}

void WriteFloat(pugi::xml_node node, const char* name, float value) {
  // pugixml copies the string, so the temporary may go at the end of the statement.
  node.append_attribute(name) = engine::FormatFloat(value).c_str();
}

// Returns the pointer by reference so that ResetForTests can swap the list. It is not deleted at
// process exit, so late static destructors can still reach it.
ScreenNoteList*& InstancePointer() {
  static ScreenNoteList* list = new ScreenNoteList();
  return list;
}

}  // namespace

int ScreenNote::ParseStyle(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kStyleNames)); ++i) {
    const std::string_view candidate = kStyleNames[i];
    // The sizes must match first, because std::equal takes no end for the second range. "BUBBLE"
    // gives 1, "bub" gives -1.
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
          // The cast matters: tolower is undefined for negative char values other than EOF.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return i;
    }
  }
  return -1;
}

ScreenNoteList& ScreenNoteList::Instance() { return *InstancePointer(); }

void ScreenNoteList::ResetForTests() {
  // References from an earlier Instance call dangle after this, and listeners on the old events
  // are gone.
  delete InstancePointer();
  InstancePointer() = new ScreenNoteList();
}

void ScreenNoteList::Bind(pugi::xml_node element, std::function<void()> requestSave) {
  // The node is a handle that owns nothing, so its document must outlive the binding.
  element_ = element;
  requestSave_ = std::move(requestSave);
  notes_.clear();
  for (pugi::xml_node child : element.children(ScreenNote::kElement)) {
    // Counts the notes kept, so skipped elements do not use up the limit. Elements past it stay in
    // the tree.
    if (notes_.size() >= kMaxNotes) break;
    ScreenNote note;
    note.name = child.attribute(kName).as_string("");
    note.text = child.attribute(kText).as_string("");
    note.secondText = child.attribute(kText2).as_string("");
    note.target = child.attribute(kTarget).as_string("");
    note.type = child.attribute(kType).as_int(0);
    for (std::size_t i = 0; i < note.x.size(); ++i) {
      note.x[i] = ScreenNoteListReadFloat(child.attribute(kPointX[i]));
      note.y[i] = ScreenNoteListReadFloat(child.attribute(kPointY[i]));
    }
    note.autoPlace = child.attribute(kAutoPlace).as_bool(true);
    note.size1 = ScreenNoteListReadFloat(child.attribute(kSize1));
    note.size2 = ScreenNoteListReadFloat(child.attribute(kSize2));
    note.layer = child.attribute(kLayer).as_int(0);
    note.style = child.attribute(kStyle).as_int(ScreenNote::kPlain);
    // The first note of a name wins; loaded notes raise no Added event.
    if (!note.name.empty() && Find(note.name) == nullptr) notes_.push_back(std::move(note));
  }
}

bool ScreenNoteList::Add(ScreenNote note) {
  if (Find(note.name) != nullptr) return false;
  if (element_) {
    pugi::xml_node child = element_.append_child(ScreenNote::kElement);
    child.append_attribute(kName) = note.name.c_str();
    child.append_attribute(kText) = note.text.c_str();
    child.append_attribute(kText2) = note.secondText.c_str();
    child.append_attribute(kTarget) = note.target.c_str();
    child.append_attribute(kType) = note.type;
    for (std::size_t i = 0; i < note.x.size(); ++i) {
      WriteFloat(child, kPointX[i], note.x[i]);
      WriteFloat(child, kPointY[i], note.y[i]);
    }
    child.append_attribute(kAutoPlace) = note.autoPlace;
    WriteFloat(child, kSize1, note.size1);
    WriteFloat(child, kSize2, note.size2);
    child.append_attribute(kLayer) = note.layer;
    child.append_attribute(kStyle) = note.style;
    // The tree is complete here, but notes_ does not hold the new note yet.
    if (requestSave_) requestSave_();
  }
  notes_.push_back(std::move(note));
  Added.Invoke(notes_.back());
  return true;
}

bool ScreenNoteList::Remove(const std::string& name) {
  auto it = std::find_if(notes_.begin(), notes_.end(), [&](const ScreenNote& n) { return n.name == name; });
  if (it == notes_.end()) return false;
  if (element_) {
    for (pugi::xml_node child : element_.children(ScreenNote::kElement)) {
      if (name == child.attribute(kName).as_string("")) {
        element_.remove_child(child);
        break;
      }
    }
    if (requestSave_) requestSave_();
  }
  // Moved out before the erase, so listeners get a live note that Find no longer returns.
  const ScreenNote removed = std::move(*it);
  notes_.erase(it);
  Removed.Invoke(removed);
  return true;
}

const ScreenNote* ScreenNoteList::Find(const std::string& name) const {
  for (const ScreenNote& note : notes_) {
    // The pointer goes into notes_, so a later Add, Remove or Bind can invalidate it.
    if (note.name == name) return &note;
  }
  return nullptr;
}

}  // namespace riposte
