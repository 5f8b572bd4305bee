/*
 * Builds a body from its files and keeps its nodes, links and shapes, with the poses and moves
 * applied to the whole body. Load reads each document as nodes, links, shapes, because a section
 * looks up what the ones before it created. Finish then settles what may span files: the root, the
 * total mass, the mirror pairs and the weights. The owned lists hold the objects, and the other
 * lists point into them. Parsed documents and the copy limit are shared by all skeletons.
 */
#include "fight/body/skeleton.h"

#include <algorithm>
#include <string>

#include "base/file_paths.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "fight/body/body_renderers.h"
#include "foundation/log.h"

namespace riposte {

namespace {

using Names = BodyFileNames;

struct CacheState {
  std::map<std::string, std::shared_ptr<const pugi::xml_document>, std::less<>> documents;
  int max_copies = Skeleton::kMaxCopiesDefault;
};

CacheState& SkeletonState() {
  static CacheState state;
  return state;
}

// A body file name from a loadout: a plain name inside the bodies folder.
bool IsPlainName(std::string_view name) {
  // The length 4 is given explicitly so that the zero character counts as one of the refused
  // characters; without it the text would end before it. Two dots in a row are refused anywhere in
  // the name, so "a..b" fails too.
  return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string Where(std::string_view file_name, const pugi::xml_node& element) {
  return "body file '" + std::string(file_name) + "', element '" + element.name() + "'";
}

bool HasAttribute(const pugi::xml_node& element, const char* name) {
  return static_cast<bool>(element.attribute(name));
}

int AttributeCount(const pugi::xml_node& element) {
  int n = 0;
  for (auto a = element.first_attribute(); a; a = a.next_attribute()) ++n;
  return n;
}

// count, cut to the attributes the element has (each name needs one).
int ReadCount(const pugi::xml_node& element, std::string_view file_name) {
  const int count = XmlExt::GetInt(element.attribute(Names::kCount), 0);
  if (count <= 0) return 0;
  // Each listed name takes an attribute, so the attribute count is an upper limit for the loops
  // that follow: a count of 1000 on an element with 6 attributes is read as 6.
  const int limit = AttributeCount(element);
  if (count > limit) {
    Log::Error("Count " + std::to_string(count) + " above the " + std::to_string(limit) +
               " attributes of " + Where(file_name, element));
    return limit;
  }
  return count;
}

float F(const pugi::xml_node& e, const char* name, float def = 0.0f) {
  return XmlExt::GetFloat(e.attribute(name), def);
}

bool B(const pugi::xml_node& e, const char* name) {
  return XmlExt::GetBool(e.attribute(name), false);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// The key is the file name alone, without the folder, so a name must stand for the same file in
// every call. A null result is stored as well, and a file that failed is not tried again until
// Clear.
std::shared_ptr<const pugi::xml_document> SkeletonFileCache::GetDocument(
    std::string_view folder, std::string_view file_name) {
  auto& documents = SkeletonState().documents;
  if (auto it = documents.find(file_name); it != documents.end()) return it->second;
  std::shared_ptr<const pugi::xml_document> document =
      XmlUtils::Load(folder, file_name, XmlSourceKind::Resource, true, false);
  documents.emplace(std::string(file_name), document);
  return document;
}

void SkeletonFileCache::Clear() {
  // Documents are shared pointers, so one still held by a caller outlives the clearing.
  SkeletonState().documents.clear();
}

std::size_t SkeletonFileCache::Count() {
  return SkeletonState().documents.size();
}

// The table grows on demand and is kept for the process: asking for 3 first adds the names 0 to 3.
// The index must not be negative. The returned reference holds until a later call makes the table
// grow, so use it at once.
const std::string& IndexedNames::Node(int index) {
  static std::vector<std::string> names;
  while (static_cast<int>(names.size()) <= index) {
    names.push_back(std::string(Names::kNodePrefix) + std::to_string(names.size()));
  }
  return names[static_cast<std::size_t>(index)];
}

const std::string& IndexedNames::Weight(int index) {
  static std::vector<std::string> names;
  while (static_cast<int>(names.size()) <= index) {
    names.push_back(std::string(Names::kWeightPrefix) + std::to_string(names.size()));
  }
  return names[static_cast<std::size_t>(index)];
}

// The centre is a node of its own outside allNodes, so loops over the nodes neither move nor reset
// it; UpdateCentre does the placing.
Skeleton::Skeleton(std::string root_name)
    : centre_(std::string(FightNames::CentreNodeName), Point3()),
      root_name_(std::move(root_name)) {}

Skeleton::~Skeleton() = default;

void Skeleton::SetMaxCopies(int max_copies) {
  // At least one copy stays allowed, so 0 or a negative limit becomes 1. The limit applies to
  // links read afterwards.
  SkeletonState().max_copies = std::max(max_copies, 1);
}

int Skeleton::GetMaxCopies() {
  return SkeletonState().max_copies;
}

bool Skeleton::IsPlainFileName(std::string_view name) { return IsPlainName(name); }

void Skeleton::Load(const std::vector<std::string>& file_names) {
  if (file_names.empty()) return;
  // A refused or missing file is skipped and the rest still load, adding to the same lists. Links
  // are resolved while their file is read, so nodes they need from another file must come from one
  // listed earlier.
  for (const std::string& name : file_names) {
    if (name == FightNames::NoFileName) continue;
    if (!IsPlainName(name)) {
      Log::Error("Body file name refused: '" + name + "'");
      continue;
    }
    auto document = SkeletonFileCache::GetDocument(FilePaths::GetDataFile3(), name);
    if (!document) {
      Log::Error("Body file not loaded: '" + name + "'");
      continue;
    }
    ReadDocument(*document, name);
  }
  Finish();
}

// Must run after all files are read, since mirror partners and weight sources may be in different
// files. The total mass is summed over the same nodes that UpdateCentre uses, as it divides by
// this value.
void Skeleton::Finish() {
  nodes_.root = FindNodeByName(root_name_);
  total_mass_ = 0.0f;
  for (BodyNode* node : GetCentreNodes()) total_mass_ += node->GetMass();
  BuildMirrorPairs();
  ResolveWeights();
}

void Skeleton::ReadDocument(const pugi::xml_document& document, std::string_view file_name) {
  const pugi::xml_node skeleton = document.child(Names::kSkeleton);
  if (!skeleton) {
    Log::Error("Body file '" + std::string(file_name) + "' has no skeleton element");
    return;
  }
  // The order matters: links look up nodes by name, and limbs look up links.
  if (auto section = skeleton.child(Names::kNodes)) ReadNodes(section, file_name);
  if (auto section = skeleton.child(Names::kLinks)) ReadLinks(section, file_name);
  if (auto section = skeleton.child(Names::kShapes)) ReadShapes(section, file_name);
}

void Skeleton::AddNode(std::unique_ptr<BodyNode> node, const pugi::xml_node& element) {
  // The index is the node's place in allNodes. Poses and mirror pairs rely on this, so the list
  // must not be reordered.
  node->SetIndex(static_cast<int>(nodes_.allNodes.size()));
  const float mass = F(element, Names::kMass);
  // Rest and current values start equal, so ResetToRest later returns to what the file gave.
  node->SetRestMass(mass);
  node->SetMass(mass);
  const bool fixed = B(element, Names::kFixed);
  node->SetRestFixed(fixed);
  node->SetFixedFlag(fixed);
  node->SetDetachable(B(element, Names::kLimp));
  node->SetFloorContact(B(element, Names::kCollide));
  node->SetReleasable(B(element, Names::kReleasable));
  BodyNode* raw = node.get();
  nodes_.allNodes.push_back(raw);
  // With a duplicate name emplace keeps the first node for lookups, while both stay in allNodes.
  nodes_.byName.emplace(raw->GetName(), raw);
  owned_nodes_.push_back(std::move(node));
}

void Skeleton::ReadNodes(const pugi::xml_node& section, std::string_view file_name) {
  std::vector<std::string> centre_names;
  for (const pugi::xml_node& element : section.children()) {
    if (element.type() != pugi::node_element) continue;
    if (!HasAttribute(element, Names::kType)) {
      Log::Error("Node without a type skipped: " + Where(file_name, element));
      continue;
    }
    const std::string_view type = element.attribute(Names::kType).value();
    const float x = F(element, Names::kX);
    const float y = F(element, Names::kY);
    const float z = F(element, Names::kZ);
    if (type == Names::kPoint || type == Names::kCore) {
      // The file's y is negated because y grows downwards in the body: a file height of 50 becomes
      // -50, above the floor at 0.
      auto node = std::make_unique<BodyNode>(element.name(), Point3(x, -y, z));
      const bool simulated = B(element, Names::kSimulated);
      node->SetRestPhysics(simulated);
      node->SetPhysics(simulated);
      const float damping = F(element, Names::kDamping);
      node->SetRestDamping(damping);
      node->SetDamping(damping);
      if (type == Names::kCore) {
        // A later core element in the section replaces the names of an earlier one.
        centre_names.clear();
        const int count = ReadCount(element, file_name);
        for (int i = 1; i <= count; ++i) {
          centre_names.push_back(XmlExt::GetString(element.attribute(IndexedNames::Node(i).c_str())));
        }
      }
      // The pointer is taken before AddNode, because the move leaves node empty.
      nodes_.pointNodes.push_back(node.get());
      AddNode(std::move(node), element);
    } else if (type == Names::kWeighted) {
      auto node = std::make_unique<WeightedNode>(element.name(), Point3(-x, -y, z));
      const int count = ReadCount(element, file_name);
      for (int i = 1; i <= count; ++i) {
        // Just names are kept here, as a source may come later in this file or in another;
        // ResolveWeights turns them into nodes.
        node->WeightNames().emplace_back(
            XmlExt::GetString(element.attribute(IndexedNames::Node(i).c_str())),
            XmlExt::GetFloat(element.attribute(IndexedNames::Weight(i).c_str()), 0.0f));
      }
      nodes_.weightedNodes.push_back(node.get());
      AddNode(std::move(node), element);
    }
  }
  // Names are looked up after the loop, so a core element may list nodes that follow it. The found
  // nodes are appended, so centre nodes from several files add up.
  for (const std::string& name : centre_names) {
    BodyNode* node = FindNodeByName(name);
    if (!node) {
      Log::Error("Centre node '" + name + "' not found in body file '" + std::string(file_name) +
                 "'");
      continue;
    }
    nodes_.centreNodes.push_back(node);
  }
}

void Skeleton::ReadLinks(const pugi::xml_node& section, std::string_view file_name) {
  std::size_t elements = 0;
  for (const pugi::xml_node& element : section.children()) {
    if (element.type() == pugi::node_element) ++elements;
  }
  links_.allLinks.reserve(links_.allLinks.size() + elements);
  for (const pugi::xml_node& element : section.children()) {
    if (element.type() != pugi::node_element) continue;
    int copies = XmlExt::GetInt(element.attribute(Names::kCopies), 1);
    if (copies > GetMaxCopies()) {
      Log::Error("Copies " + std::to_string(copies) + " cut to " +
                 std::to_string(GetMaxCopies()) + ": " + Where(file_name, element));
      copies = GetMaxCopies();
    }
    const std::string base = element.name();
    // Three copies give the plain name, then the name with the separator and 1, then with 2. A
    // copies value of 0 or less makes no link.
    for (int k = 0; k < copies; ++k) {
      ReadLink(element,
               k == 0 ? base : base + std::string(FightNames::CopySeparator) + std::to_string(k),
               file_name);
    }
  }
}

void Skeleton::ReadLink(const pugi::xml_node& element, const std::string& name,
                        std::string_view file_name) {
  if (!HasAttribute(element, Names::kFrom) || !HasAttribute(element, Names::kTo)) {
    Log::Error("Link without both ends skipped: " + Where(file_name, element));
    return;
  }
  // An end may belong to the parent skeleton. The link then points at a node this skeleton does
  // not own, so the parent's nodes must live as long as the link is used.
  BodyNode* a = FindNode(element.attribute(Names::kFrom).value());
  BodyNode* b = FindNode(element.attribute(Names::kTo).value());
  if (!a || !b) {
    Log::Error("Link end node not found, link skipped: " + Where(file_name, element));
    return;
  }
  const std::string_view type = element.attribute(Names::kType).value();
  int kind;
  if (type == Names::kBone) {
    kind = BodyLink::kBone;
  } else if (type == Names::kGuide) {
    kind = BodyLink::kGuide;
  } else {
    Log::Error("Link type '" + std::string(type) + "' unknown, link dropped: " +
               Where(file_name, element));
    return;
  }
  auto link = std::make_unique<BodyLink>(a, b);
  link->SetName(name);
  link->SetLength(F(element, Names::kLength));
  link->SetRadius(F(element, Names::kRadius));
  link->SetTrimStart(F(element, Names::kTrimStart));
  link->SetTrimEnd(F(element, Names::kTrimEnd));
  link->SetPart(XmlExt::GetString(element.attribute(Names::kPart)));
  link->SetTag(XmlExt::GetString(element.attribute(Names::kTag)));
  link->SetHitLevel(XmlExt::GetInt(element.attribute(Names::kCollide), 0));
  link->SetLimpLoose(B(element, Names::kLimp));
  link->SetKind(kind);
  // Guides never enter the hittable list, whatever their hit level, and bones need a level of at
  // least 1.
  if (kind == BodyLink::kBone && link->GetHitLevel() >= 1) {
    links_.hittableLinks.push_back(link.get());
  }
  links_.allLinks.push_back(link.get());
  owned_links_.push_back(std::move(link));
}

void Skeleton::ReadShapes(const pugi::xml_node& section, std::string_view file_name) {
  // Limbs first, then triangles, each in document order.
  for (const pugi::xml_node& element : section.children()) {
    if (element.type() != pugi::node_element) continue;
    if (!HasAttribute(element, Names::kType)) {
      Log::Error("Shape without a type skipped: " + Where(file_name, element));
      continue;
    }
    if (std::string_view(element.attribute(Names::kType).value()) != Names::kLimb) continue;
    if (!HasAttribute(element, Names::kLimbBone)) {
      Log::Error("Limb without a bone skipped: " + Where(file_name, element));
      continue;
    }
    // The plain name finds the first of several copies, since that one has no suffix. A limb whose
    // bone is not found is skipped without a log entry.
    const BodyLink* link = FindLink(element.attribute(Names::kLimbBone).value());
    if (!link) continue;
    auto limb = std::make_unique<LimbShape>(*link);
    limb->GetStyle().name = element.name();
    limb->SetWidth(F(element, Names::kWidth));
    limb->GetStyle().trimStart = F(element, Names::kTrimStart);
    limb->GetStyle().trimEnd = F(element, Names::kTrimEnd);
    // A view is made only when the owner is set and has a view root; otherwise the limb is still
    // kept as data. The owner must therefore be set before Load for limbs to be drawn.
    if (owner_) {
      if (auto root = owner_->GetViewRoot()) limb->CreateView(root);
    }
    shapes_.limbs.push_back(limb.get());
    owned_limbs_.push_back(std::move(limb));
  }
  for (const pugi::xml_node& element : section.children()) {
    if (element.type() != pugi::node_element) continue;
    // Elements without a type were logged in the first pass, so here they just fail the
    // comparison.
    if (std::string_view(element.attribute(Names::kType).value()) != Names::kTriangle) continue;
    if (!HasAttribute(element, Names::kP1) || !HasAttribute(element, Names::kP2) ||
        !HasAttribute(element, Names::kP3)) {
      Log::Error("Triangle without three nodes skipped: " + Where(file_name, element));
      continue;
    }
    // Corners are looked up in this skeleton alone, without the parent fallback that link ends
    // have.
    BodyNode* a = FindOwnNode(element.attribute(Names::kP1).value());
    BodyNode* b = FindOwnNode(element.attribute(Names::kP2).value());
    BodyNode* c = FindOwnNode(element.attribute(Names::kP3).value());
    if (!a || !b || !c) continue;
    auto triangle = std::make_unique<BodyTriangle>(a, b, c, element.name());
    shapes_.triangles.push_back(triangle.get());
    owned_triangles_.push_back(std::move(triangle));
    if (owner_) {
      // The builder only queues the triangle; it reaches the mesh indices at the builder's next
      // Build.
      if (BodyMeshBuilder* mesh = owner_->GetBodyMeshBuilder()) mesh->AddTriangle(a, b, c);
    }
  }
}

void Skeleton::BuildMirrorPairs() {
  // Cleared first, so a second Finish does not list the same pairs twice.
  mirror_.pairs.clear();
  const auto& all = nodes_.allNodes;
  for (BodyNode* a : all) {
    const std::string& name = a->GetName();
    if (name.size() < 2 || !EndsWith(name, FightNames::MirrorSuffixA)) continue;
    // The last two characters are swapped for the other suffix, so the first suffix must be
    // exactly two characters long. A node without a partner gets no pair and keeps its twin as it
    // was.
    const std::string partner =
        name.substr(0, name.size() - 2) + std::string(FightNames::MirrorSuffixB);
    auto it = std::find_if(all.begin(), all.end(),
                           [&partner](const BodyNode* n) { return n->GetName() == partner; });
    if (it == all.end()) continue;
    BodyNode* b = *it;
    mirror_.pairs.push_back(IntPair(a->GetIndex(), b->GetIndex()));
    a->SetTwin(b);
    b->SetTwin(a);
  }
}

BodyNode* Skeleton::FindOwnNode(std::string_view name) const {
  // Root is set in Finish, so during the first load the name map answers for the root name as
  // well.
  if (nodes_.root && name == root_name_) return nodes_.root;
  auto it = nodes_.byName.find(name);
  return it == nodes_.byName.end() ? nullptr : it->second;
}

BodyNode* Skeleton::FindNodeByName(const std::string& name) const { return FindOwnNode(name); }

BodyNode* Skeleton::FindNode(std::string_view name) const {
  if (BodyNode* node = FindOwnNode(name)) return node;
  if (!owner_) return nullptr;
  const Skeleton* parent = owner_->GetParentSkeleton();
  // Only one level up is searched, because the parent is asked for its own nodes and not through
  // FindNode. A parent equal to this skeleton would repeat the search just made.
  if (!parent || parent == this) return nullptr;
  return parent->FindOwnNode(name);
}

int Skeleton::IndexOfNode(std::string_view name) const {
  const auto& all = nodes_.allNodes;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->GetName() == name) return static_cast<int>(i);
  }
  return -1;
}

BodyLink* Skeleton::FindLink(std::string_view name) const {
  for (BodyLink* link : links_.allLinks) {
    if (link->GetName() == name) return link;
  }
  return nullptr;
}

int Skeleton::GetMirrorIndex(int node_index) const {
  // Pairs work both ways: with the pair (3, 7), index 3 gives 7, 7 gives 3, and an index in no
  // pair gives -1.
  for (const IntPair& pair : mirror_.pairs) {
    if (pair.First == node_index) return pair.Second;
    if (pair.Second == node_index) return pair.First;
  }
  return -1;
}

const std::vector<BodyNode*>& Skeleton::GetCentreNodes() const {
  // Without listed centre nodes the whole body counts. Finish and UpdateCentre both go through
  // here, so the total mass and the weighted sum cover the same nodes.
  return nodes_.centreNodes.empty() ? nodes_.allNodes : nodes_.centreNodes;
}

Point3 Skeleton::NodeOffset(const BodyNode& a, const BodyNode& b) {
  return b.GetPosition() - a.GetPosition();
}

void Skeleton::UpdateCentre() {
  Point3& centre = centre_.GetPosition();
  // Previous must be taken before the centre moves, so that their difference is the centre's
  // velocity. When the mass is zero this leaves the velocity at zero.
  centre_.GetPreviousPosition().CopyFrom(centre);
  // Centre nodes without mass have no centre: it stays where it was.
  if (total_mass_ == 0.0f) return;
  Point3 sum;
  for (const BodyNode* node : GetCentreNodes()) {
    sum.AddInPlace(node->GetPosition() * node->GetMass());
  }
  // The mass-weighted mean: masses 1 and 3 at x 0 and 4 sum to 12, and 12 / 4 puts the centre at
  // 3.
  centre.CopyFrom(sum * (1.0f / total_mass_));
}

void Skeleton::UpdateWeightedNodes() {
  // Nodes update in reading order, so a weighted node built on another weighted node sees its new
  // position only if that one was read earlier.
  for (WeightedNode* node : nodes_.weightedNodes) node->Update();
}

void Skeleton::SyncPrevious() {
  for (BodyNode* node : nodes_.allNodes) node->SyncPrevious();
}

void Skeleton::Translate(const Point3& v) {
  // Both positions shift by the same amount, so no node's velocity changes. The centre is
  // recomputed instead, and its previous position stays at the old place.
  for (BodyNode* node : nodes_.allNodes) {
    node->GetPosition().AddInPlace(v);
    node->GetPreviousPosition().AddInPlace(v);
  }
  UpdateCentre();
}

void Skeleton::PlaceAt(const Point3& p, BodyNode* reference) {
  BodyNode* r = reference ? reference : nodes_.root;
  if (!r || nodes_.allNodes.empty()) return;
  // The two offsets are taken before the loop, because the loop moves the reference node as well.
  // They bring its current and previous position both to p, which leaves it at rest, and the other
  // nodes lose its velocity from theirs. With the reference at 5, previous 3, and p at 10, the
  // offsets are 5 and 7, so a node at 8, previous 7, goes to 13 and 14.
  const Point3 d1 = p - r->GetPosition();
  const Point3 d2 = p - r->GetPreviousPosition();
  for (BodyNode* node : nodes_.allNodes) {
    node->GetPosition().AddInPlace(d1);
    node->GetPreviousPosition().AddInPlace(d2);
  }
}

int Skeleton::SetPose(const std::vector<Point3>& points) {
  const int index = IndexOfNode(root_name_);
  // A skeleton without its root node takes the points as they are, with no offset.
  return SetPoseAt(points, index < 0 ? nullptr : nodes_.allNodes[static_cast<std::size_t>(index)]);
}

int Skeleton::SetPoseAt(const std::vector<Point3>& points, BodyNode* anchor) {
  // Points match nodes by index; surplus points are ignored and surplus nodes keep their places.
  const int count =
      static_cast<int>(std::min(points.size(), nodes_.allNodes.size()));
  Point3 offset;
  if (anchor && anchor->GetIndex() >= 0 && anchor->GetIndex() < count) {
    // The pose is shifted so that the anchor keeps its x and z, while heights come from the pose.
    // An anchor at x 100 whose pose point is at 20 gives an offset of 80, so a point at 35 lands
    // at 115.
    offset = anchor->GetPosition() - points[static_cast<std::size_t>(anchor->GetIndex())];
    offset.y = 0.0f;
  }
  for (int i = 0; i < count; ++i) {
    const Point3 p = points[static_cast<std::size_t>(i)] + offset;
    BodyNode* node = nodes_.allNodes[static_cast<std::size_t>(i)];
    node->SetPosition(p);
    // Previous gets the same point, so a posed body starts without velocity.
    node->SetPreviousPosition(p);
  }
  return count;
}

void Skeleton::RestoreSimulation() {
  for (BodyNode* node : nodes_.allNodes) node->RestorePhysicsDriven();
}

void Skeleton::Reset() {
  limp_ = false;
  for (BodyNode* node : nodes_.allNodes) node->ResetToRest();
  // Weighted nodes that were resolved before are skipped in there, so a reset does not add their
  // weights again.
  ResolveWeights();
}

void Skeleton::Clear() {
  // The records stay owned until the skeleton goes: references others still hold stay valid.
  nodes_.pointNodes.clear();
  nodes_.weightedNodes.clear();
  nodes_.allNodes.clear();
  nodes_.byName.clear();
  nodes_.centreNodes.clear();
  links_.hittableLinks.clear();
  links_.allLinks.clear();
  shapes_.limbs.clear();
  shapes_.triangles.clear();
  mirror_.pairs.clear();
  nodes_.root = nullptr;
  // Without an owner, later lookups stop at this skeleton's own nodes, and shapes read later get
  // no view and no mesh triangles.
  owner_ = nullptr;
}

void Skeleton::ResolveWeights() {
  for (WeightedNode* node : nodes_.weightedNodes) {
    // The flag makes this run once per node, so repeated calls from Finish and Reset do not double
    // the weights.
    if (!node->HasWeightNames()) continue;
    for (const auto& [name, weight] : node->WeightNames()) {
      BodyNode* source = FindNodeByName(name);
      if (!source) {
        Log::Error("Weight node '" + name + "' of '" + node->GetName() + "' not found");
        // The remaining weights are not scaled up to replace a missing source.
        continue;
      }
      node->AddWeight(source, weight);
    }
    // Dropped after the loop, which still reads the names. Names that were not found go as well
    // and are not tried again.
    node->DropWeightNames();
  }
}

}  // namespace riposte
