/*
 * Flattens inheritance inside one section of an XML document: a record that lists bases receives
 * the attributes it lacks and copies of two kinds of child. The Expander indexes the records once,
 * then walks them depth first, so a base is complete before anything is copied from it. A memo for
 * each record holds its progress and its chain of names, and a stack of running records serves the
 * cycle message. The results are written into the XML nodes themselves, after which Expand numbers
 * the records.
 */
#include "content/config/record_inheritance.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "data/config_names.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace ni = names::items;

bool IsRecord(pugi::xml_node node) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), ni::RecordElement) == 0;
}

// The base list split at '|', empty pieces kept, duplicates dropped (first kept).
std::vector<std::string> BaseNames(std::string_view list) {
  // A list of "a||b|a" gives a, an empty name and b. An empty list still gives one empty name,
  // since the piece is stored before the end is tested.
  std::vector<std::string> names;
  while (true) {
    const size_t bar = list.find('|');
    std::string piece(list.substr(0, bar));
    bool seen = false;
    for (const std::string& name : names) seen = seen || name == piece;
    if (!seen) names.push_back(std::move(piece));
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  return names;
}

// Appends children as MergeChildren does, up to a budget of appended children.
void MergeChildrenBounded(pugi::xml_node target, pugi::xml_node source, size_t& budget,
                          bool& overflowed) {
  // The budget is shared by the bases of one record, so a later base can start with none left; its
  // copied children are then dropped and reported.
  if (budget == 0) {
    // Past the bound only the merged child is still taken in.
    overflowed = overflowed || source.child(ni::CopiedChildElement);
    pugi::xml_node merged = source.child(ni::MergedChildElement);
    if (!merged) return;
    if (pugi::xml_node existing = target.child(ni::MergedChildElement)) {
      RecordInheritance::MergeAttributes(existing, merged);
    } else {
      target.append_copy(merged);
    }
    return;
  }
  for (pugi::xml_node child : source.children()) {
    if (child.type() != pugi::node_element) continue;
    const bool copied = std::strcmp(child.name(), ni::CopiedChildElement) == 0;
    const bool merged = std::strcmp(child.name(), ni::MergedChildElement) == 0;
    if (!copied && !merged) continue;
    // The merged child uses no budget. If the target has none it is copied whole; otherwise it
    // only adds missing attributes, and its own children are left out.
    if (merged) {
      if (pugi::xml_node existing = target.child(ni::MergedChildElement)) {
        RecordInheritance::MergeAttributes(existing, child);
      } else {
        target.append_copy(child);
      }
      continue;
    }
    if (budget == 0) {
      overflowed = true;
      continue;
    }
    --budget;
    target.append_copy(child);
  }
}

class Expander {
 public:
  explicit Expander(pugi::xml_node section) : section_(section) {
    for (pugi::xml_node child : section.children()) {
      if (!IsRecord(child)) continue;
      const pugi::xml_attribute name = child.attribute(names::IdAttribute);
      // With duplicate ids emplace keeps the first position, so a base name means the earliest
      // such record. Records without an id are still expanded but cannot be named as a base.
      if (name) first_.emplace(name.value(), records_.size());
      records_.push_back(child);
    }
    // Sized once before Compute runs, because the recursion holds references into memo_ that a
    // later resize could invalidate.
    memo_.resize(records_.size());
  }

  // Each record is expanded in place once, its bases first; a base already expanded is merged
  // as it stands (its own chain is kept beside it), so shared bases cost nothing again.
  void Run() {
    for (size_t i = 0; i < records_.size(); ++i) Compute(i, 0);
  }

 private:
  struct Memo {
    enum class State { Open, Running, Done } state = State::Open;
    std::vector<std::string> chain;  // the names processed while expanding the record
  };

  // The expanded record i; null inside a cycle.
  Memo* Compute(size_t i, int depth) {
    Memo& memo = memo_[i];
    if (memo.state == Memo::State::Done) return &memo;
    // Reaching a record that is still running means a cycle. With a based on b and b on a, the
    // message shows a > b > a; the caller gets null and goes on without that base.
    if (memo.state == Memo::State::Running) {
      std::string cycle;
      for (size_t at : running_) cycle += Name(at) + " > ";
      Log::Error(fmt::format("Record inheritance: base list leads back to '{}' ({}{})", Name(i),
                             cycle, Name(i)));
      return nullptr;
    }
    memo.state = Memo::State::Running;
    running_.push_back(i);
    pugi::xml_node record = records_[i];
    if (pugi::xml_attribute list = record.attribute(ni::BaseListAttribute)) {
      size_t budget = RecordInheritance::kMaxReceivedChildren;
      bool overflowed = false, truncated = false;
      for (const std::string& name : BaseNames(list.value())) {
        const Memo* base = nullptr;
        const size_t at = Find(name);
        if (at == kNone) {
          Log::Error(fmt::format("Record inheritance: no base record '{}'", name));
        } else if (depth >= RecordInheritance::kMaxDepth) {
          Log::Error(fmt::format("Record inheritance: bases of '{}' nest too deep", Name(i)));
        } else {
          base = Compute(at, depth + 1);
        }
        if (base) {
          // The record has a base list of its own, so the base's rewritten one is never taken.
          pugi::xml_node source = records_[at];
          // Bases are merged in list order and existing attributes win, so the record's own values
          // come first, then those of the earliest base.
          RecordInheritance::MergeAttributes(record, source);
          MergeChildrenBounded(record, source, budget, overflowed);
          Append(memo.chain, base->chain, truncated);
        }
        // The base's own chain goes in before its name, repeats included: with b and c both based
        // on a, the list "b|c" becomes "a|b|a|c". A name whose base could not be merged is
        // recorded as well.
        Append(memo.chain, {name}, truncated);
      }
      if (overflowed) {
        Log::Error(fmt::format("Record inheritance: '{}' receives too many children", Name(i)));
      }
      if (truncated) {
        Log::Error(fmt::format("Record inheritance: the base chain of '{}' is too long", Name(i)));
      }
      std::string text;
      for (const std::string& name : memo.chain) {
        text += name;
        text += '|';
      }
      if (!text.empty()) text.pop_back();
      list.set_value(text.c_str());
    }
    running_.pop_back();
    memo.state = Memo::State::Done;
    return &memo;
  }

  // Names that no longer fit are dropped, but the caller goes on merging bases and reports the cut
  // once at the end.
  static void Append(std::vector<std::string>& chain, const std::vector<std::string>& names,
                     bool& truncated) {
    for (const std::string& name : names) {
      if (chain.size() >= RecordInheritance::kMaxChain) {
        truncated = true;
        return;
      }
      chain.push_back(name);
    }
  }

  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t Find(const std::string& name) const {
    auto it = first_.find(name);
    return it == first_.end() ? kNone : it->second;
  }
  std::string Name(size_t i) const {
    return records_[i].attribute(names::IdAttribute).value();
  }

  pugi::xml_node section_;
  std::vector<pugi::xml_node> records_;
  std::unordered_map<std::string, size_t> first_;
  std::vector<Memo> memo_;
  std::vector<size_t> running_;
};

}  // namespace

pugi::xml_node RecordInheritance::Section(const pugi::xml_document& document) {
  return document.document_element().child(names::master::ItemListElement);
}

// Returns the first match, or a null node after logging. The id is tested for presence because a
// missing attribute reads as empty text and would otherwise match an empty name.
pugi::xml_node RecordInheritance::FindRecord(pugi::xml_node section, std::string_view name) {
  for (pugi::xml_node child : section.children()) {
    const pugi::xml_attribute id = child.attribute(names::IdAttribute);
    if (IsRecord(child) && id && name == id.value()) return child;
  }
  Log::Error(fmt::format("Record inheritance: no base record '{}'", name));
  return {};
}

void RecordInheritance::MergeAttributes(pugi::xml_node target, pugi::xml_node source) {
  for (pugi::xml_attribute attribute : source.attributes()) {
    if (!target.attribute(attribute.name())) {
      target.append_attribute(attribute.name()).set_value(attribute.value());
    }
  }
}

void RecordInheritance::MergeChildren(pugi::xml_node target, pugi::xml_node source) {
  // The largest size_t serves as no limit in practice, so the overflow flag is not looked at.
  size_t budget = static_cast<size_t>(-1);
  bool overflowed = false;
  MergeChildrenBounded(target, source, budget, overflowed);
}

void RecordInheritance::NumberRecords(pugi::xml_document& document) {
  pugi::xml_node section = Section(document);
  if (!section) return;
  int counter = 0;
  for (pugi::xml_node child : section.children()) {
    if (!IsRecord(child)) continue;
    // Removing and then prepending puts the index before the other attributes and replaces one
    // that was read or taken from a base. Nodes that are not records use up no number.
    child.remove_attribute(ni::IndexAttribute);
    child.prepend_attribute(ni::IndexAttribute).set_value(std::to_string(counter).c_str());
    ++counter;
  }
}

void RecordInheritance::ExpandSection(pugi::xml_node section) {
  if (!section) return;
  Expander(section).Run();
}

void RecordInheritance::Expand(pugi::xml_document& document) {
  ExpandSection(Section(document));
  NumberRecords(document);
}

}  // namespace riposte
