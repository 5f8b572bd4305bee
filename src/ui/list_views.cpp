/*
 * Turns mangled type names into readable ones and logs the two list errors, wrong bound data and
 * wrong cell type, with them.
 */
#include "ui/internal/list_views.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "foundation/log.h"

namespace riposte::list_view_detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence free as the deleter; on failure the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {
std::string Demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

void LogWrongData(const char* expected, const std::any& bound) {
  // An empty std::any reports its type as void, so it gets its own text.
  const std::string actual = bound.has_value() ? TypeName(bound.type()) : ListItemView::kNothingBound;
  Log::Error(std::string(ListItemView::kWrongDataText) + Demangled(expected) + ListItemView::kWrongDataBound +
             actual);
}

void LogWrongCell(const char* expected) {
  Log::Error(std::string(ListItemView::kWrongCellText) + Demangled(expected));
}

}  // namespace riposte::list_view_detail
