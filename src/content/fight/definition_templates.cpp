/*
 * Expands template inheritance in a fight definitions document, so that each move in the output
 * carries its merged content itself. Flatten copies the move section, then for each move Collect
 * builds the chain of templates from the source and Merge folds them into the copy in chain order.
 * One Flattener serves a whole document: its node count and overflow flag are shared by the steps,
 * and a set overflow flag means the output is emptied and refused. Numbering runs last, on the
 * merged moves. Resolve and WriteFlat add the reading, the size check and the saving.
 */
#include "content/fight/definition_templates.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/fight/definition_names.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace n_fight = fight_names;

struct ChainEntry {
  std::string name;
  pugi::xml_node element;
  int parent = -1;  // the entry whose list named it; -1 for the move
};

struct Flattener {
  // The templates by name, each name's in document order (twin names are all merged); the
  // views point into the source document.
  std::unordered_map<std::string_view, std::vector<pugi::xml_node>> byName;
  std::size_t nodes = 0;
  // Once set it is not cleared; Append then copies nothing and Flatten gives up the whole output.
  bool overflow = false;
  // Shared by all moves, so one document logs at most one cycle.
  bool cycleLogged = false;

  // Counts the nodes a deep copy of the node adds.
  static std::size_t CountNodes(pugi::xml_node node) {
    std::size_t count = 1;
    for (pugi::xml_node child : node.children()) count += CountNodes(child);
    return count;
  }

  // Counts the nodes before they are copied, so the bound is tested before the memory is spent.
  // Attributes are not counted.
  bool Budget(pugi::xml_node copied) {
    nodes += CountNodes(copied);
    if (nodes > DefinitionTemplates::kMaxOutputNodes) overflow = true;
    return !overflow;
  }

  pugi::xml_node Append(pugi::xml_node target, pugi::xml_node child) {
    if (overflow || !Budget(child)) return {};
    return target.append_copy(child);
  }

  // Walks the parent links up from the entry "of", which counts as its own ancestor, so a template
  // that lists itself is found too.
  static bool IsAncestor(const std::vector<ChainEntry>& chain, int entry, int of) {
    for (int i = of; i >= 0; i = chain[static_cast<std::size_t>(i)].parent) {
      if (i == entry) return true;
    }
    return false;
  }

  void Index(pugi::xml_node section) {
    for (pugi::xml_node t : section.children(n_fight::kTemplate))
      byName[t.attribute(n_fight::kName).value()].push_back(t);
  }

  // Adds the templates named in one element's list to the end of the chain, with from as their
  // parent. The element is taken by value because ResolveMove passes a node stored in the chain,
  // which may reallocate here.
  void Collect(pugi::xml_node element, int from, std::vector<ChainEntry>& chain, std::string_view moveName) {
    const std::string_view names = element.attribute(n_fight::kTemplateList).value();
    std::size_t start = 0;
    // For a list of 3 characters with the separator at 1, start goes 0, 2, 4 and the loop ends
    // after two names. A name without a template is skipped silently.
    while (start <= names.size()) {
      std::size_t bar = names.find(n_fight::kListSeparator, start);
      if (bar == std::string_view::npos) bar = names.size();
      const std::string_view name = names.substr(start, bar - start);
      const auto found = byName.find(name);
      if (found == byName.end()) {
        start = bar + 1;
        continue;
      }
      for (pugi::xml_node t : found->second) {
        int seen = -1;
        for (std::size_t i = 0; i < chain.size() && seen < 0; ++i) {
          if (chain[i].element == t) seen = static_cast<int>(i);
        }
        if (seen >= 0) {
          // Reached again: through another path it is merged once; a template that names one
          // of its own ancestors ends the expansion there.
          if (!cycleLogged && from >= 0 && IsAncestor(chain, seen, from)) {
            cycleLogged = true;
            Log::Warning("Fight definitions: template '" + std::string(name) + "' names itself through move '" +
                         std::string(moveName) + "'; the chain stops there");
          }
          continue;
        }
        if (chain.size() >= DefinitionTemplates::kMaxChain) {
          // A chain that is too long refuses the whole document, not only this move.
          overflow = true;
          return;
        }
        chain.push_back({std::string(name), t, from});
      }
      start = bar + 1;
    }
  }

  void MergeList(pugi::xml_node target, pugi::xml_node templ, const char* name) {
    const pugi::xml_node q = templ.child(name);
    if (!q) return;
    pugi::xml_node s = target.child(name);
    if (s && s.attribute(n_fight::kFlatOverride).as_bool(false)) return;
    if (!s) {
      // The copy takes the list's attributes too, so an override flag on it also shuts out the
      // templates later in the chain.
      Append(target, q);
      return;
    }
    for (pugi::xml_node entry : q.children()) Append(s, entry);
  }

  // The move's own values win, and because the chain is merged in order, an earlier template wins
  // over a later one. Lists are joined instead of replaced.
  void Merge(pugi::xml_node move, pugi::xml_node templ) {
    for (pugi::xml_attribute a : templ.attributes()) {
      if (!move.attribute(a.name())) move.append_attribute(a.name()).set_value(a.value());
    }
    for (const char* list : n_fight::kFlatMergedLists) MergeList(move, templ, list);
    for (const char* child : n_fight::kFlatCopiedChildren) {
      if (!move.child(child) && templ.child(child)) Append(move, templ.child(child));
    }
    const pugi::xml_node ownHolder = move.child(n_fight::kFlatNestedHolder);
    const pugi::xml_node templHolder = templ.child(n_fight::kFlatNestedHolder);
    if (ownHolder && templHolder) MergeList(ownHolder, templHolder, n_fight::kFlatNestedList);
  }

  void ResolveMove(pugi::xml_node move) {
    std::vector<ChainEntry> chain;
    const std::string moveName = move.attribute(n_fight::kName).value();
    Collect(move, -1, chain, moveName);
    // The chain grows while this loop reads it, which makes the walk breadth first: a move listing
    // A and B, where A lists C, gives A, B, C.
    for (std::size_t i = 0; i < chain.size() && !overflow; ++i) {
      Collect(chain[i].element, static_cast<int>(i), chain, moveName);
    }
    if (chain.empty() || overflow) return;
    std::string names;
    for (const ChainEntry& entry : chain) {
      if (!names.empty()) names += n_fight::kFlatSeparator;
      names += entry.name;
      Merge(move, entry.element);
      if (overflow) return;
    }
    // Collect reads this attribute in place, so it is rewritten only when the chain is complete.
    if (pugi::xml_attribute list = move.attribute(n_fight::kTemplateList))
      list.set_value(names.c_str());
  }

  // Runs after merging, so inherited entries get numbers of their own and old ones are
  // overwritten. Two matching entries in the first move and one in the second get 0, 1 and 2.
  void NumberComponents(pugi::xml_node moves) {
    int index = 0;
    for (pugi::xml_node move : moves.children()) {
      if (move.type() != pugi::node_element) continue;
      for (pugi::xml_node c : move.child(n_fight::kFlatNumberedList).children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.attribute(n_fight::kType).value()) != n_fight::kFlatNumberedType)
          continue;
        pugi::xml_attribute x = c.attribute(n_fight::kFlatIndex);
        if (!x) x = c.append_attribute(n_fight::kFlatIndex);
        x.set_value(std::to_string(index).c_str());
        ++index;
      }
    }
  }
};

}  // namespace

bool DefinitionTemplates::Flatten(const pugi::xml_document& source, pugi::xml_document& out, std::string* error) {
  out.reset();
  const pugi::xml_node root = source.child(n_fight::kRoot);
  if (!root) {
    if (error) *error = std::string("no ") + n_fight::kRoot + " element";
    return false;
  }
  const pugi::xml_node templates = root.child(n_fight::kTemplateSection);
  const pugi::xml_node moves = root.child(n_fight::kMoveSection);
  const pugi::xml_node handlers = root.child(n_fight::kHandlerSection);
  Flattener f;
  f.Index(templates);
  pugi::xml_node outRoot = out.append_child(n_fight::kRoot);
  pugi::xml_node outMoves =
      moves ? f.Append(outRoot, moves) : outRoot.append_child(n_fight::kMoveSection);
  // An empty handle here means that the move section alone went over the node bound.
  if (outMoves) {
    for (pugi::xml_node move : outMoves.children()) {
      if (f.overflow) break;
      // Comments and text among the moves are not moves.
      if (move.type() == pugi::node_element) f.ResolveMove(move);
    }
  }
  pugi::xml_node outTemplates = outRoot.append_child(n_fight::kTemplateSection);
  for (pugi::xml_node t : templates.children()) {
    if (t.type() != pugi::node_element) continue;
    outTemplates.append_child(n_fight::kTemplate)
        .append_attribute(n_fight::kName)
        .set_value(t.attribute(n_fight::kName).value());
    if (++f.nodes > kMaxOutputNodes) f.overflow = true;
  }
  pugi::xml_node outHandlers = outRoot.append_child(n_fight::kHandlerSection);
  for (pugi::xml_node h : handlers.children()) f.Append(outHandlers, h);
  if (f.overflow) {
    out.reset();
    if (error) *error = "the flat document would pass " + std::to_string(kMaxOutputNodes) + " nodes";
    return false;
  }
  f.NumberComponents(outMoves);
  return true;
}

bool DefinitionTemplates::Resolve(const std::string& sourcePath, const std::string& outputPath) {
  // The error_code form reports a missing file without throwing, and the size is tested before the
  // text is read into memory.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(sourcePath, ec);
  if (ec || size > kMaxSourceBytes) {
    Log::Error("Fight definitions: cannot read " + sourcePath);
    return false;
  }
  const std::optional<std::string> text = FileUtils::ReadAllTextIfExists(sourcePath);
  XmlDocumentPtr source = text ? XmlUtils::LoadText(*text, true, false, false, sourcePath) : nullptr;
  if (!source) {
    Log::Error("Fight definitions: cannot read " + sourcePath);
    return false;
  }
  return WriteFlat(*source, outputPath);
}

bool DefinitionTemplates::WriteFlat(const pugi::xml_document& source, const std::string& outputPath) {
  pugi::xml_document flat;
  std::string error;
  if (!Flatten(source, flat, &error)) {
    Log::Error("Fight definitions: cannot flatten: " + error);
    return false;
  }
  // A failed save arrives as an exception; it is turned into a log line and false here.
  try {
    XmlUtils::Save(flat, outputPath);
  } catch (const std::exception& e) {
    Log::Error("Fight definitions: cannot write " + outputPath + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace riposte
