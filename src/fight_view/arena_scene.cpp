/*
 * Builds the layers of a fight arena from an XML document. Load tries the requested arena and then
 * the default one; for each it reads the text and calls LoadText, which drops the old layers,
 * parses, checks the bounds and starts Build. Build fills the scene-wide values and calls
 * LoadLayer per child element, which in turn creates sprites, particles and animated objects, the
 * last with nested children. Names from the document pass IsPlainName before they become part of a
 * path or look-up. A bad detail is logged or skipped, while a bad document makes the attempt fail
 * before anything is built.
 */
#include "fight_view/arena_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <utility>

#include "content/config/fight_tuning.h"
#include "base/file_paths.h"
#include "data/color_utils.h"
#include "data/xml_utils.h"
#include "fight_view/internal/scene_names.h"
#include "fight_view/scene_settings.h"
#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "ui/images/sprite_cache.h"

namespace riposte {

namespace sn = scene_names;

namespace {

// An empty optional means the asset was not found, which Load treats differently from an asset
// with empty text: that one goes on to LoadText.
std::optional<std::string> ReadResource(const std::string& path) {
  engine::Ref<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return asset->text();
}

// The position in kObjectChildren is the code that LoadObjectChildren branches on, so the order of
// that table must match: 0 to 3 are the x, y, alpha and rotation tracks, 4 the velocity, 5 and 6
// the wraps, 7 a nested object. Unknown names give -1.
int ObjectCode(std::string_view name) {
  for (int i = 0; i < 8; ++i) {
    if (name == sn::kObjectChildren[i]) return i;
  }
  return -1;
}

float F(const pugi::xml_node& node, const char* name, float def) {
  return XmlUtils::GetFloat(node.attribute(name), def);
}

int I(const pugi::xml_node& node, const char* name, int def) {
  return XmlUtils::GetInt(node.attribute(name), def);
}

std::string S(const pugi::xml_node& node, const char* name) {
  return XmlUtils::GetString(node.attribute(name));
}

// Counts elements below `node` (to `limit`) and the deepest nesting of objects.
void Measure(const pugi::xml_node& node, int objectDepth, std::size_t& count, int& deepest,
             std::size_t limit) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    // Stops one past the limit, which is enough for CheckBounds to see the excess. The same test
    // after the recursive call carries the stop up through the outer levels.
    if (++count > limit) return;
    const bool isObject = std::string_view(child.name()) == sn::kObject;
    // Only object elements add a level: an object inside an object inside a layer has depth 2,
    // whatever other elements lie between.
    const int depth = objectDepth + (isObject ? 1 : 0);
    if (depth > deepest) deepest = depth;
    Measure(child, depth, count, deepest, limit);
    if (count > limit) return;
  }
}

}  // namespace

void ArenaScene::RegisterParticlePrefabs() {
  for (const char* name : sn::kShippedParticles) {
    const std::string path = std::string(sn::kParticlePrefix) + name;
    // Skipping registered paths lets this be called again without a second registration.
    if (engine::Prefabs::IsRegistered(path)) continue;
    engine::Prefabs::Register(path, name, [](engine::GameObject& root) {
      root.AddComponent<engine::ParticleSystem>();
    });
  }
}

ArenaScene::ArenaScene(Reader reader)
    : ArenaScene(SceneSettings::Current().defaultArenaName, {}, std::move(reader)) {}

// Only stores the choices; no layer exists until Load or LoadText has run.
ArenaScene::ArenaScene(std::string name, std::string variantOverride, Reader reader)
    : arenaName_(std::move(name)),
      variantOverride_(std::move(variantOverride)),
      reader_(std::move(reader)) {
  Log::InfoFormat("arena: {0}", arenaName_);
}

ArenaScene::~ArenaScene() = default;

// Accepts ASCII letters, digits, underscore, hyphen and inner single dots, so a name can't contain
// a separator or step to a parent folder. "dojo_1.b" passes; "a/b", "a..b", ".a" and the empty
// name fail.
bool ArenaScene::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name.front() == '.' || name.back() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string ArenaScene::FilePathOf(const std::string& name) {
  return fmt::format("{}{}/{}{}", std::string(FilePathNames::kDataFolder), sn::kArenaFolder, name,
                     sn::kArenaSuffix);
}

std::string ArenaScene::GetFilePath() const { return FilePathOf(currentName_); }

bool ArenaScene::Load() {
  const std::string fallback = SceneSettings::Current().defaultArenaName;
  std::vector<std::string> tries;
  if (IsPlainName(arenaName_)) {
    tries.push_back(arenaName_);
  } else {
    Log::ErrorFormat("arena: '{0}' is not a plain arena name", arenaName_);
  }
  // The empty test has to come first, because front() on an empty vector is undefined. When the
  // requested arena is the default one, it is tried once.
  if (tries.empty() || tries.front() != fallback) tries.push_back(fallback);
  if (!variantOverride_.empty() && !IsPlainName(variantOverride_)) {
    Log::ErrorFormat("arena: variant '{0}' is not a plain name, ignored", variantOverride_);
    // With the override cleared, Build uses the variant list of the document instead.
    variantOverride_.clear();
  }
  for (const std::string& name : tries) {
    if (!IsPlainName(name)) {
      Log::ErrorFormat("arena: '{0}' is not a plain arena name", name);
      continue;
    }
    // Set before the read because the file path, the default image folder and the log texts derive
    // from it. After a fallback it differs from arenaName_.
    currentName_ = name;
    const std::string path = GetFilePath();
    std::optional<std::string> text = reader_ ? reader_(path) : ReadResource(path);
    if (!text) {
      Log::ErrorFormat("arena: cannot read {0}", path);
      continue;
    }
    if (LoadText(*text)) return true;
    Log::ErrorFormat("arena: {0} is not a readable arena", path);
  }
  return false;
}

bool ArenaScene::LoadText(std::string_view text) {
  // The old layers go first, so a rejected document leaves the scene without layers rather than
  // with those of the previous arena.
  DestroyLayers();
  if (text.size() > kMaxFileBytes) {
    Log::ErrorFormat("arena: {0} has {1} bytes, more than {2}", currentName_, text.size(),
                     kMaxFileBytes);
    return false;
  }
  XmlDocumentPtr document = XmlUtils::LoadText(text, true, false, false, currentName_);
  if (!document) return false;
  pugi::xml_node root = document->child(sn::kRoot);
  if (!root) {
    Log::ErrorFormat("arena: {0} has no {1} element", currentName_, sn::kRoot);
    return false;
  }
  if (!CheckBounds(root)) return false;
  return Build(root);
}

// The limits themselves are allowed; one more fails. Direct children of the root count as layers,
// and they count again among the elements.
bool ArenaScene::CheckBounds(const pugi::xml_node& root) const {
  std::size_t layers = 0;
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_element) ++layers;
  }
  if (layers > kMaxLayers) {
    Log::ErrorFormat("arena: {0} has more than {1} layers", currentName_, kMaxLayers);
    return false;
  }
  std::size_t count = 0;
  int deepest = 0;
  Measure(root, 0, count, deepest, kMaxElements);
  // Tested before the depth because Measure stops early past the element limit, and deepest may
  // then be incomplete.
  if (count > kMaxElements) {
    Log::ErrorFormat("arena: {0} has more than {1} elements", currentName_, kMaxElements);
    return false;
  }
  if (deepest > kMaxObjectDepth) {
    Log::ErrorFormat("arena: {0} nests objects deeper than {1}", currentName_, kMaxObjectDepth);
    return false;
  }
  return true;
}

bool ArenaScene::Build(const pugi::xml_node& root) {
  variants_.clear();
  if (!variantOverride_.empty()) {
    variants_.push_back(variantOverride_);
  } else {
    const std::string list = S(root, sn::kVariants);
    std::size_t begin = 0;
    // Ends once begin has moved past the size, so a list that ends in a separator still yields an
    // empty last name. An empty list yields no variants at all.
    while (!list.empty() && begin <= list.size()) {
      std::size_t end = list.find(sn::kVariantSeparator, begin);
      if (end == std::string::npos) end = list.size();
      variants_.push_back(list.substr(begin, end - begin));
      begin = end + 1;
    }
  }
  bodyFactor = F(root, sn::kBodyFactor, BodyTuning::GetDefaultFactor());
  // This changes a value held outside the scene, so it stays in force after the scene is gone
  // until something sets it again.
  BodyTuning::SetCurrentFactor(bodyFactor);
  wallMargin = F(root, sn::kWallMargin, 0.0f);
  floor = F(root, sn::kFloor, 0.0f);
  width = F(root, sn::kWidth, 0.0f);
  height = F(root, sn::kHeight, 0.0f);
  valueA = I(root, sn::kValueA, 0);
  // The default is width, so width must be read first. A width of 1000 with valueB 800 gives a
  // ratio of 0.8; without valueB the ratio is 1, or 0 when width is 0.
  valueB = F(root, sn::kValueB, width);
  valueRatio = width != 0.0f ? valueB / width : 0.0f;
  const std::string color = S(root, sn::kColor);
  tint = color.empty() ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f) : ColorUtils::ParseHex(color, 1.0f);

  int depth = 0;
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    LoadLayer(child, depth);
    // Layers get depths 0, -3, -6 and so on in document order; comments and text between them take
    // no step.
    depth -= 3;
  }
  return true;
}

std::string ArenaScene::FolderFromAttribute(std::string_view value) {
  // fmt::runtime leaves the pattern unchecked at compile time, so a malformed pattern throws when
  // this runs.
  std::string folder = fmt::format(fmt::runtime(sn::kLayerFolderFormat), value);
  if (!folder.empty()) folder.pop_back();
  return folder;
}

std::string ArenaScene::DefaultFolder() const {
  return fmt::format(fmt::runtime(sn::kArenaFolderFormat), currentName_);
}

// Reads the layer's own attributes before its children, because sprites and objects are looked up
// with its folder and sheet name. A folder that is not a plain name falls back to the arena's
// default folder, and a bad sheet name is emptied; the layer is kept in both cases.
void ArenaScene::LoadLayer(const pugi::xml_node& element, int depth) {
  auto layer = std::make_unique<SceneLayer>(depth);
  layer->zooms = I(element, sn::kZoom, 0) > 0;
  std::string folder = DefaultFolder();
  if (pugi::xml_attribute a = element.attribute(sn::kFolder)) {
    if (IsPlainName(a.value())) {
      folder = FolderFromAttribute(a.value());
    } else {
      Log::ErrorFormat("arena: {0}: folder '{1}' is not a plain name", currentName_, a.value());
    }
  }
  layer->kind = I(element, sn::kType, 0);
  layer->parallax = F(element, sn::kParallax, 0.0f);
  layer->sheetName = S(element, sn::kSheet);
  if (!layer->sheetName.empty() && !IsPlainName(layer->sheetName)) {
    Log::ErrorFormat("arena: {0}: sheet '{1}' is not a plain name", currentName_, layer->sheetName);
    layer->sheetName.clear();
  }
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == sn::kStart) {
      // The start points belong to the scene, not the layer, so a later start element overwrites
      // an earlier one.
      start1 = Point3(F(child, sn::kX1, 0.0f), F(child, sn::kY1, 0.0f), 0.0f);
      start2 = Point3(F(child, sn::kX2, 0.0f), F(child, sn::kY2, 0.0f), 0.0f);
    } else if (name == sn::kParticles || name == sn::kParticles2) {
      LoadParticles(child, *layer);
    } else if (name == sn::kSprite) {
      LoadSprite(child, folder, *layer);
    } else if (name == sn::kObject) {
      LoadSceneObject(child, folder, *layer, 1);
    }
  }
  // Taken before the move empties the unique_ptr. It stays valid when layers_ grows, since only
  // the owning pointers move, not the layer.
  SceneLayer* raw = layer.get();
  layers_.push_back(std::move(layer));
  if (raw->kind == 2) {
    if (fightLayer_ != nullptr) Log::ErrorFormat("arena: {0} has a second fight layer", currentName_);
    // A non-owning pointer; with several layers of kind 2 the last one wins.
    fightLayer_ = raw;
  }
}

void ArenaScene::LoadParticles(const pugi::xml_node& element, SceneLayer& layer) {
  if (SceneSettings::Current().particlesOff) return;
  const std::string name = S(element, sn::kName);
  if (!IsPlainName(name)) {
    Log::ErrorFormat("arena: {0}: particles '{1}' is not a plain name", currentName_, name);
    return;
  }
  auto object = std::make_unique<SceneObject>(2);
  // The document's y has the opposite sign to the scene's, so a y of 120 is placed at -120.
  // Sprites and objects are flipped the same way.
  if (object->BuildParticles(std::string(sn::kParticlePrefix) + name, F(element, sn::kX, 0.0f),
                             -F(element, sn::kY, 0.0f))) {
    layer.AddParticleObject(std::move(object));
  }
}

// The result points into the layer's sheet, so it must not be kept across a change to that vector.
// Null means no sheet or no entry of that name, and callers then do without the entry's data.
const SheetEntry* ArenaScene::FindEntry(const SceneLayer& layer, const std::string& name) const {
  if (!layer.hasSheet) return nullptr;
  for (const SheetEntry& e : layer.sheet) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Creates a still image and scales it so that its frame fills the width and height given in the
// document. A missing sprite is logged and skipped without failing the arena.
void ArenaScene::LoadSprite(const pugi::xml_node& element, const std::string& folder,
                            SceneLayer& layer) {
  const std::string name = S(element, sn::kName);
  if (!IsPlainName(name)) {
    Log::ErrorFormat("arena: {0}: sprite '{1}' is not a plain name", currentName_, name);
    return;
  }
  engine::Ref<engine::Sprite> sprite = ui::SpriteCache::Find(folder, name, layer.sheetName, true);
  if (!sprite) {
    Log::InfoFormat("arena: no sprite {0}", name);
    return;
  }
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
  auto renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->set_sprite(sprite);
  // The clamp keeps an out-of-range number in the document from becoming an invalid enum value.
  renderer->set_drawMode(static_cast<engine::SpriteDrawMode>(std::clamp(I(element, sn::kDrawMode, 1), 0, 2)));
  const std::string color = S(element, sn::kColor);
  if (!color.empty()) renderer->set_color(ColorUtils::ParseHex(color, 1.0f));
  bool rotated = false;
  float ox = 0.0f, oy = 0.0f;
  float fw = sprite->rect().width, fh = sprite->rect().height;
  // A sheet entry replaces the sprite's own rectangle as the frame size and adds an offset and a
  // rotation flag.
  if (const SheetEntry* e = FindEntry(layer, name)) {
    rotated = e->rotated != 0;
    ox = e->offsetX, oy = e->offsetY;
    fw = e->sizeX, fh = e->sizeY;
  }
  const float w = F(element, sn::kWidth, 0.0f);
  const float h = F(element, sn::kHeight, 0.0f);
  float sx, sy;
  engine::Ref<engine::Transform> t = object->transform();
  if (rotated) {
    // After the quarter turn the object's local x runs along the vertical, so the height sets sx
    // and the width sets sy. A frame of 100 by 50 shown at 200 by 50 gets sx 50/50 = 1 and sy
    // 200/100 = 2.
    t->Rotate(0.0f, 0.0f, 90.0f);
    sx = fh != 0.0f ? h / fh : 0.0f;
    sy = fw != 0.0f ? w / fw : 0.0f;
  } else {
    // A zero frame size gives scale 0 instead of a division by zero. A missing width or height
    // also gives 0, and the sprite is then not visible.
    sx = fw != 0.0f ? w / fw : 0.0f;
    sy = fh != 0.0f ? h / fh : 0.0f;
  }
  // The offset is in frame units, so it is scaled before it is added. With x 10, offset 4 and sx
  // 0.5, the object stands at 12.
  t->set_localPosition(
      engine::Vector3(F(element, sn::kX, 0.0f) + ox * sx, oy * sy - F(element, sn::kY, 0.0f), 0.0f));
  const float k = ScenePixelScale(sprite);
  t->set_localScale(engine::Vector3(sx * k, sy * k, 1.0f));
  layer.AttachObject(object);
}

// Returns a pointer to an object that the layer owns, or null when the element is skipped. Nesting
// is 1 for an object directly under a layer. Unlike a layer, an object with a bad folder name is
// dropped, not moved to the default folder.
SceneObject* ArenaScene::LoadSceneObject(const pugi::xml_node& element,
                                         const std::string& layerFolder, SceneLayer& layer,
                                         int nesting) {
  std::string folder = layerFolder;
  if (pugi::xml_attribute a = element.attribute(sn::kFolder)) {
    if (!IsPlainName(a.value())) {
      Log::ErrorFormat("arena: {0}: folder '{1}' is not a plain name", currentName_, a.value());
      return nullptr;
    }
    folder = std::string(sn::kObjectFolderPrefix) + a.value();
  } else if (S(element, sn::kSource) == sn::kSourceShared) {
    folder = sn::kSharedFolder;
  }
  const std::string name = S(element, sn::kName);
  if (!IsPlainName(name)) {
    Log::ErrorFormat("arena: {0}: object '{1}' is not a plain name", currentName_, name);
    return nullptr;
  }
  const std::string type = S(element, sn::kType);
  const float w = F(element, sn::kWidth, 0.0f);
  const float h = F(element, sn::kHeight, 0.0f);
  std::unique_ptr<SceneObject> object;
  if (type == sn::kTypeSprite) {
    object = std::make_unique<SceneObject>(0, element);
    object->SetPauseLength(F(element, sn::kPause, 0.0f));
    // No result is tested here; a sprite that could not be built shows up below as a missing game
    // object, after its children have been loaded.
    object->BuildSprite(folder, name, layer.sheetName, FindEntry(layer, name), w, h);
  } else if (type == sn::kTypeAnimation) {
    if (SceneSettings::Current().animationsOff) return nullptr;
    object = std::make_unique<SceneObject>(1, element);
    object->SetPauseLength(F(element, sn::kPause, 0.0f));
    // The document counts frames from 1 and the call from 0: first 1 and last 12 become 0 and 11.
    // An absent last frame is passed as -1.
    if (!object->BuildAnimation(name, folder + sn::kAnimationSeparator, I(element, sn::kFirst, 1) - 1,
                                I(element, sn::kLast, 0) - 1, F(element, sn::kSpeed, 0.0f), w, h,
                                F(element, sn::kStartPercent, 0.0f))) {
      object->Destroy();
      // Leaves before LoadObjectChildren, so the children of a failed animation are not created.
      return nullptr;
    }
  } else {
    return nullptr;
  }
  object->SetDrawMode(I(element, sn::kDrawMode, 1));
  object->SetPosition(F(element, sn::kX, 0.0f), -F(element, sn::kY, 0.0f));
  // Passes the layer's folder, not this object's own, so a nested object doesn't inherit its
  // parent's folder. The children also enter the layer before their parent does.
  LoadObjectChildren(element, *object, layerFolder, layer, nesting);
  if (!object->GetGameObject()) {
    // Not built: its children stay in the layer without a parent to restart them.
    object->Destroy();
    return nullptr;
  }
  return layer.AddObject(std::move(object));
}

void ArenaScene::LoadObjectChildren(const pugi::xml_node& element, SceneObject& object,
                                    const std::string& folder, SceneLayer& layer, int nesting) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const int code = ObjectCode(child.name());
    if (code < 0) continue;
    // Codes 0 to 3 share one layout: a start value on the track element and a list of key elements
    // with time, value and curve.
    if (code <= 3) {
      const float start = F(child, sn::kTrackStart, 0.0f);
      if (code == 0) object.AdvanceX(start);
      if (code == 1) object.AdvanceY(start);
      if (code == 2) object.AdvanceAlpha(start);
      if (code == 3) {
        object.SetBaseRotation(F(child, sn::kAngle, 0.0f));
        object.AdvanceRotation(start);
      }
      std::size_t keys = 0;
      for (pugi::xml_node key : child.children()) {
        if (key.type() != pugi::node_element) continue;
        // The count restarts for each track element. A track with too many keys keeps the first
        // kMaxKeys, and the object is still built.
        if (++keys > kMaxKeys) {
          Log::ErrorFormat("arena: {0}: a track has more than {1} keys", currentName_, kMaxKeys);
          break;
        }
        const float t = F(key, sn::kKeyTime, 0.0f);
        const float v = F(key, sn::kKeyValue, 0.0f);
        const float c = F(key, sn::kKeyCurve, 0.0f);
        if (code == 0) object.AddXKey(t, v, c);
        if (code == 1) object.AddYKey(t, v, c);
        if (code == 2) object.AddAlphaKey(t, v, c);
        if (code == 3) object.AddRotationKey(t, v, c);
      }
    } else if (code == 4) {
      object.SetVelocity(F(child, sn::kX, 0.0f), F(child, sn::kY, 0.0f));
    } else if (code == 5 || code == 6) {
      Pair<float, float> range = XmlUtils::GetFloatPair(child, 0.0f, 0.0f);
      if (code == 5) object.SetXWrap(range.First, range.Second);
      if (code == 6) object.SetYWrap(range.First, range.Second);
    } else if (code == 7) {
      // The deepest level built is kMaxObjectDepth, the same constant that CheckBounds tests.
      // Anything below is skipped, not reported.
      if (nesting >= kMaxObjectDepth) continue;
      // A skipped child arrives here as null, so AddChild has to accept that.
      object.AddChild(LoadSceneObject(child, folder, layer, nesting + 1));
    }
  }
}

Point3 ArenaScene::GetStartCenter() const {
  return Point3((start1.x + start2.x) * 0.5f, (start1.y + start2.y) * 0.5f,
                (start1.z + start2.z) * 0.5f);
}

std::string ArenaScene::PickVariant() const {
  // Also keeps the modulo below from dividing by zero. The generator is shared by all scenes in
  // the process and has a fixed seed, so the sequence of draws is the same in every run.
  if (variants_.empty()) return {};
  // The view's own generator: picking a look never draws from the fight's random sources.
  static std::minstd_rand generator(7);
  return variants_[generator() % variants_.size()];
}

void ArenaScene::SetLayersVisible(const std::vector<bool>& flags) {
  // Flags pair with layers by document order. With 2 flags and 5 layers the last 3 keep their
  // state; surplus flags are ignored.
  for (std::size_t i = 0; i < flags.size() && i < layers_.size(); ++i) {
    if (layers_[i]->Root()) layers_[i]->Root()->SetActive(flags[i]);
  }
}

void ArenaScene::DestroyLayers() {
  for (auto& layer : layers_) layer->Destroy();
  layers_.clear();
  // The pointer referred to one of the layers just freed, and LoadLayer also reads it to detect a
  // second fight layer.
  fightLayer_ = nullptr;
}

}  // namespace riposte
