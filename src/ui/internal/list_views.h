#pragma once
// Typed access for list screens and their cells: the data source behind a list, the data bound
// to one cell, and the cell a list shows for an index, each checked against the type the caller
// expects.
#include <any>
#include <string>
#include <typeinfo>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "ui/lists/scroller_view.h"
#include "ui/ui_behaviour_base.h"

namespace riposte {

// What GetDataSource raises for a data source of another type than the caller asked for.
class InvalidCastException : public std::bad_cast {
 public:
  const char* what() const noexcept override { return "Specified cast is not valid."; }
};

namespace list_view_detail {
void LogWrongData(const char* expected, const std::any& bound);
void LogWrongCell(const char* expected);
// The readable name of a type.
std::string TypeName(const std::type_info& type);
}  // namespace list_view_detail

class ListScreenView : public UiBehaviourBase {
 public:
  IScrollerDataSource* DataSource() const { return data_source_; }
  void SetDataSource(IScrollerDataSource* source) { data_source_ = source; }

  // The data source when it is a T, else null.
  template <class T>
  T* GetDataSource() const {
    return dynamic_cast<T*>(data_source_);
  }

 private:
  IScrollerDataSource* data_source_ = nullptr;
};

class ListItemView : public ScrollerCell {
 public:
  static constexpr const char* kWrongDataText = "List item data is not of type ";
  static constexpr const char* kWrongDataBound = ", it is ";
  static constexpr const char* kNothingBound = "nothing";
  static constexpr const char* kWrongCellText = "List cell is not of type ";

  // The list screen this item belongs to; none by default.
  virtual ListScreenView* OwnerScreen() const { return owner_ ? owner_.get() : nullptr; }
  void SetOwnerScreen(const engine::Ref<ListScreenView>& owner) { owner_ = owner; }
  ScrollerView* ListView() const { return list_view_; }
  void SetListView(ScrollerView* view) { list_view_ = view; }

  const std::any& Data() const { return data_; }
  void SetData(std::any data) { data_ = std::move(data); }

  // The owning screen's data source, else the list view's, as a T: a missing source stays
  // null, one of another type raises InvalidCastException. With neither view set the item is
  // misused: the engine's null-reference error.
  template <class T>
  T* GetDataSource() const {
    IScrollerDataSource* source = nullptr;
    if (ListScreenView* screen = OwnerScreen()) {
      source = screen->DataSource();
    } else if (list_view_ != nullptr) {
      source = list_view_->DataSource();
    } else {
      throw engine::NullReferenceException("The list item has neither a screen nor a list view");
    }
    if (source == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(source);
    if (typed == nullptr) throw InvalidCastException();
    return typed;
  }

  // The bound data when it is exactly a T; otherwise one error naming T and what is bound,
  // and null.
  template <class T>
  const T* GetData() const {
    if (const T* typed = std::any_cast<T>(&data_)) return typed;
    list_view_detail::LogWrongData(typeid(T).name(), data_);
    return nullptr;
  }

  // The cell the list view shows for the index when it is a T; otherwise (none, destroyed, or
  // of another type) one error naming T, and null.
  template <class T>
  static engine::Ref<T> GetCell(const ScrollerView& view, int index) {
    engine::Ref<ScrollerCell> cell = view.GetCellAt(index);
    if (cell) {
      if (auto* typed = dynamic_cast<T*>(cell.get())) return engine::Ref<T>(typed);
    }
    list_view_detail::LogWrongCell(typeid(T).name());
    return nullptr;
  }

 private:
  engine::Ref<ListScreenView> owner_;
  ScrollerView* list_view_ = nullptr;
  std::any data_;
};

}  // namespace riposte
