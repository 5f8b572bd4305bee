/*
 * Resolves a dotted path such as "a.b.c" one part at a time, from a top-level element down through
 * its children.
 */
#include "ui/widgets/ui_path.h"

#include <string>

namespace riposte {

engine::Ref<NamedElement> UiTargetRegistry::FindByPath(std::string_view path) {
  if (path.empty()) return nullptr;
  engine::Ref<NamedElement> current;
  bool first = true;
  while (true) {
    const std::size_t dot = path.find('.');
    const std::string part(path.substr(0, dot));
    // An empty part fails the whole path, so "a..b" and "a." both give null.
    if (part.empty()) return nullptr;
    if (first) {
      for (const auto& root : TopLevel()) {
        auto* named = dynamic_cast<NamedElement*>(root.get());
        // The first match in TopLevel's order wins.
        if (named != nullptr && UiPath::IsFirstPart(path, *named)) {
          current = engine::Ref<NamedElement>(named);
          break;
        }
      }
      first = false;
    } else {
      current = current->FindChild(part);
    }
    if (!current) return nullptr;
    if (dot == std::string_view::npos) return current;
    path.remove_prefix(dot + 1);
  }
}

}  // namespace riposte
