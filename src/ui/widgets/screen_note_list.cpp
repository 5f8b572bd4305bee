#include "ui/widgets/screen_note_list.h"

#include <algorithm>
#include <utility>

namespace riposte {
namespace {

constexpr const char* kName = "name";
constexpr const char* kText = "text";
constexpr const char* kText2 = "text2";
constexpr const char* kTarget = "target";
// The saved list is outside input: a longer one is read up to here.
constexpr std::size_t kMaxNotes = 256;

ScreenNoteList*& InstancePointer() {
  static ScreenNoteList* list = new ScreenNoteList();
  return list;
}

}  // namespace

ScreenNoteList& ScreenNoteList::Instance() { return *InstancePointer(); }

void ScreenNoteList::ResetForTests() {
  delete InstancePointer();
  InstancePointer() = new ScreenNoteList();
}

void ScreenNoteList::Bind(pugi::xml_node element, std::function<void()> requestSave) {
  element_ = element;
  requestSave_ = std::move(requestSave);
  notes_.clear();
  for (pugi::xml_node child : element.children(ScreenNote::kElement)) {
    if (notes_.size() >= kMaxNotes) break;
    ScreenNote note{child.attribute(kName).as_string(""), child.attribute(kText).as_string(""),
                    child.attribute(kText2).as_string(""), child.attribute(kTarget).as_string("")};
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
  const ScreenNote removed = std::move(*it);
  notes_.erase(it);
  Removed.Invoke(removed);
  return true;
}

const ScreenNote* ScreenNoteList::Find(const std::string& name) const {
  for (const ScreenNote& note : notes_) {
    if (note.name == name) return &note;
  }
  return nullptr;
}

}  // namespace riposte
