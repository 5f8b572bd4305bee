#include "platform/render/screen_capture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "platform/engine/assets.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/mesh.h"
#include "platform/engine/screen.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/unicode.h"
#include "platform/render/glyphs.h"
#include "platform/render/raster.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

using render::Coverage;
using render::Raster;
using render::RasterClip;
using render::RasterVertex;
using render::RgbaImage;

// Decoded textures by instance, kept while their file bytes stay the same.
struct DecodedTexture {
  std::shared_ptr<const std::string> source;
  std::optional<RgbaImage> image;
};

// A leading sprite or mesh of the world as the frame draws it: everything its pixels follow from.
struct KeptItem {
  const Renderer* renderer = nullptr;
  bool drawn = false;  // it has a sprite or a mesh
  Vector3 p[4];        // a sprite's corners
  Color c;             // its colour, a mesh's tint
  Vector2 uv[4];
  const Mesh* mesh = nullptr;
  std::uint64_t mesh_version = 0;
  Matrix4x4 m;  // a mesh's transform
  const RgbaImage* pixels = nullptr;
  std::shared_ptr<const std::string> source;  // the texture's file bytes the pixels came from
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;         // its box

  bool Same(const KeptItem& o) const {
    if (renderer != o.renderer || drawn != o.drawn || pixels != o.pixels || source != o.source || x0 != o.x0 ||
        y0 != o.y0 || x1 != o.x1 || y1 != o.y1 || !c.Equals(o.c) || mesh != o.mesh ||
        mesh_version != o.mesh_version || !m.Equals(o.m))
      return false;
    for (int k = 0; k < 4; ++k) {
      if (!p[k].Equals(o.p[k]) || !uv[k].Equals(o.uv[k])) return false;
    }
    return true;
  }
};

// What the world's drawing starts from: the raster's size, the camera's view and its clear.
struct KeptFrame {
  int width = 0, height = 0;
  Matrix4x4 world_to_camera;
  Matrix4x4 projection;
  Rect pixels;
  bool clears = false;
  Color background;
  int box[4] = {0, 0, 0, 0};
  int cleared[4] = {0, 0, 0, 0};

  bool Same(const KeptFrame& o) const {
    return width == o.width && height == o.height && world_to_camera.Equals(o.world_to_camera) &&
           projection.Equals(o.projection) && pixels.x == o.pixels.x && pixels.y == o.pixels.y &&
           pixels.width == o.pixels.width && pixels.height == o.pixels.height && clears == o.clears &&
           background.Equals(o.background) && std::equal(box, box + 4, o.box) &&
           std::equal(cleared, cleared + 4, o.cleared);
  }
};

// A 64-bit hash of what a drawing step's pixels follow from, taken a word at a time.
class StepHash {
 public:
  void Add(const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, b + i, 8);
      Mix(w);
    }
    if (i < bytes) {
      std::uint64_t w = 0;
      std::memcpy(&w, b + i, bytes - i);
      Mix(w ^ (static_cast<std::uint64_t>(bytes - i) << 56));
    }
  }
  template <class T>
  void Of(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(&v, sizeof v);
  }
  void Clip(const RasterClip& c) {
    const int box[4] = {c.x0, c.y0, c.x1, c.y1};
    Of(box);
  }
  std::uint64_t value() const { return h_; }

 private:
  void Mix(std::uint64_t w) {
    h_ = (h_ ^ w) * 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

using Box = Raster::Scissor;

bool Empty(const Box& b) {
  return b.x0 >= b.x1 || b.y0 >= b.y1;
}

bool Meet(const Box& a, const Box& b) {
  return !Empty(a) && !Empty(b) && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool Holds(const Box& outer, const Box& inner) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// One step of a frame's drawing, to find where the next frame differs: a hash of everything its
// pixels follow from, and a box holding every pixel it may change.
struct Step {
  std::uint64_t hash = 0;
  Box box{0, 0, 0, 0};
  int report = -1;  // a text's report in the frame's list
};

// Where a frame differs from the last one drawn: all of it, or the box (empty: nowhere).
struct Damage {
  bool whole = true;
  Box box{0, 0, 0, 0};
  void Add(const Box& b) {
    if (Empty(b)) return;
    if (Empty(box)) {
      box = b;
      return;
    }
    box.x0 = std::min(box.x0, b.x0), box.y0 = std::min(box.y0, b.y0);
    box.x1 = std::max(box.x1, b.x1), box.y1 = std::max(box.y1, b.y1);
  }
};

// The world's leading sprites that stayed the same from one frame to the next (the arena's
// layers while the camera holds) are drawn once: the raster after them is kept and put back,
// and only what follows them is drawn again. And the steps of the last frame drawn: the next one
// is drawn only where some step differs, as the raster holds that frame.
struct KeptLayers {
  std::vector<KeptItem> last;  // the leading sprites of the last frame
  std::vector<KeptItem> now;   // this frame's, kept to allocate once
  KeptFrame last_frame;
  bool has_last = false;
  std::vector<render::Channel> pixels;  // the raster after the first `count` items of `frame`
  size_t count = 0;
  KeptFrame frame;
  size_t used = 0;  // items the last frame took from the kept pixels
  // The last frame's steps: whether it can be built on, what the world drew it from, its steps.
  bool drawn = false;
  bool drawn_camera = false;
  KeptFrame drawn_frame;
  std::vector<Step> world_steps, ui_steps;
  std::vector<Step> world_now, ui_now;  // this frame's, kept to allocate once
  std::vector<ScreenCapture::TextReport> last_texts;
  size_t redrawn_pixels = 0;  // of the last frame
  // What the sprites covering whole rows left to the items before them, for the sprites asked.
  bool cover_known = false;
  std::uint64_t cover_hash = 0;
  std::vector<RasterClip> cover_clips;
  RasterClip cover_cleared;

  void Forget() {
    last.clear();
    has_last = false;
    count = 0;
    used = 0;
    drawn = false;
    cover_known = false;
  }
};

struct State {
  KeptLayers kept;
  std::vector<std::string> pending;
  FramePhases::Id phase = 0;
  render::GlyphCells glyphs;
  std::map<int, DecodedTexture> textures;
  Raster raster;  // the frame's storage, kept between frames
  RgbaImage picture;  // the last frame as 8-bit pixels: only its changed rows are converted
  std::vector<Ref<Renderer>> renderer_refs;  // the lists' copies, kept to allocate once
  std::vector<Ref<Canvas>> canvas_refs;
  std::vector<ScreenCapture::TextReport> texts;  // of the last frame drawn
  std::vector<ScreenCapture::GraphicReport> graphics;
};

// "Root/Panel/Label" of a graphic's object.
std::string PathOf(const Graphic& g) {
  std::string path;
  for (Transform* t = g.transform().get(); t; t = t->parent_ptr()) {
    const std::string name = t->game_object() ? t->game_object()->name() : std::string();
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

State& S() {
  static State* state = [] {
    auto* s = new State();
    TestResets::Add("render.screen_capture", [] {
      State& st = S();
      st.pending.clear();
      if (st.phase) FramePhases::Remove(st.phase);
      st.phase = 0;
      st.textures.clear();
      st.raster = Raster();
      st.picture = RgbaImage();
      st.kept = KeptLayers();
      st.glyphs.SetFontFolder(render::GlyphCells::kDefaultFontFolder);
      st.glyphs.Clear();
    });
    return s;
  }();
  return *state;
}

const RgbaImage* Pixels(const Texture* texture) {
  const auto* t2d = dynamic_cast<const Texture2D*>(texture);
  if (!t2d || !t2d->encodedImage()) return nullptr;
  auto& cache = S().textures;
  DecodedTexture& entry = cache[t2d->GetInstanceID()];
  if (entry.source != t2d->encodedImage()) {
    entry.source = t2d->encodedImage();
    std::string error;
    entry.image = render::DecodePng(*entry.source, &error);
    if (!entry.image)
      Debug::LogWarning("Screenshot: texture " + t2d->name() + " drawn white: " + error);
  }
  return entry.image ? &*entry.image : nullptr;
}

// How world points reach the picture: straight (overlay canvases: world x, y are pixels) or
// through a camera's matrices.
struct View {
  bool straight = true;
  Matrix4x4 world_to_camera = Matrix4x4::identity();
  Matrix4x4 projection = Matrix4x4::identity();
  Rect pixels;
  RasterClip box;

  static View Straight(const Raster& raster) {
    View v;
    v.box = raster.FullClip();
    return v;
  }

  static View Of(const Camera& camera, const Raster& raster) {
    View v;
    v.straight = false;
    v.world_to_camera = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.pixels = camera.pixelRect();
    v.box = raster.FullClip();
    v.box.x0 = std::max(0, static_cast<int>(std::lround(v.pixels.xMin())));
    v.box.y0 = std::max(0, static_cast<int>(std::lround(v.pixels.yMin())));
    v.box.x1 = std::min(raster.width(), static_cast<int>(std::lround(v.pixels.xMax())));
    v.box.y1 = std::min(raster.height(), static_cast<int>(std::lround(v.pixels.yMax())));
    return v;
  }

  // The same maths as Camera::WorldToScreenPoint; false behind the camera.
  bool Project(const Vector3& p, RasterVertex& out) const {
    if (straight) {
      out.x = p.x;
      out.y = p.y;
      out.inv_w = 1.0f;
      return true;
    }
    const Vector3 eye = world_to_camera.MultiplyPoint3x4(p);
    const Vector4 clip = projection * Vector4(eye.x, eye.y, eye.z, 1.0f);
    if (!(clip.w > 1e-6f)) return false;
    out.x = pixels.x + (clip.x / clip.w + 1.0f) * 0.5f * pixels.width;
    out.y = pixels.y + (clip.y / clip.w + 1.0f) * 0.5f * pixels.height;
    out.inv_w = 1.0f / clip.w;
    return true;
  }

  // Distance in front of the camera (for sorting).
  float Depth(const Vector3& p) const {
    return straight ? 0.0f : -world_to_camera.MultiplyPoint3x4(p).z;
  }
};

Color Times(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class FrameDrawer {
 public:
  FrameDrawer(int width, int height) : raster_(S().raster) { raster_.Resize(width, height); }

  // Draws the frame into the raster; false for a screen without pixels. Where the last frame's
  // pixels still stand (the raster holds them), only the box where some step differs is drawn.
  bool Draw() {
    if (raster_.width() <= 0 || raster_.height() <= 0) return false;
    // The scene's renderers and canvases as FindObjectsOfType would report them, in creation
    // order, from the engine's own lists (a canvas that is not enabled draws nothing anyway).
    Renderer::LiveRenderers(S().renderer_refs);
    for (const Ref<Renderer>& r : S().renderer_refs) {
      if (r && r->alive() && detail::Findable(r.get())) renderers_.push_back(r.get());
    }
    Canvas::EnabledCanvases(S().canvas_refs);
    for (const Ref<Canvas>& c : S().canvas_refs) {
      if (c && c->alive() && detail::Findable(c.get())) canvases_.push_back(c.get());
    }
    KeptLayers& kept = S().kept;
    auto main = Camera::main();
    const RasterClip full = raster_.FullClip();
    std::vector<WorldItem> items;
    KeptFrame frame;
    bool clears = false;
    RasterClip cleared;
    View view = View::Straight(raster_);
    bool lines = false;
    kept.world_now.clear();
    frame.width = raster_.width(), frame.height = raster_.height();
    if (main) {
      // The camera's own steps frame its drawing: a projection set before it culls holds for
      // what it draws.
      main->RunPreCull();
      Camera::set_current(main);
      main->RunPreRender();
      view = View::Of(*main, raster_);
      clears = main->clearFlags() == CameraClearFlags::SolidColor || main->clearFlags() == CameraClearFlags::Skybox;
      items = WorldItems(*main, view);
      cleared = PlanCover(items, view);
      frame.world_to_camera = view.world_to_camera, frame.projection = view.projection, frame.pixels = view.pixels;
      frame.clears = clears, frame.background = main->backgroundColor();
      const int box[4] = {view.box.x0, view.box.y0, view.box.x1, view.box.y1};
      const int clear[4] = {cleared.x0, cleared.y0, cleared.x1, cleared.y1};
      std::copy(box, box + 4, frame.box);
      std::copy(clear, clear + 4, frame.cleared);
      for (const WorldItem& item : items) kept.world_now.push_back(WorldStep(item, view, lines));
      NoteKept(items);
    }
    CollectCanvases(main.get());
    const Damage damage = FindDamage(main != nullptr, frame, lines);
    if (!damage.whole) {
      // Texts are probed against what lay under them: one partly in the box is drawn whole.
      bool grew = true;
      Damage d = damage;
      while (grew && !Empty(d.box)) {
        grew = false;
        for (const UiStep& u : ui_) {
          if (u.text && Meet(u.step.box, d.box) && !Holds(d.box, u.step.box)) d.Add(u.step.box), grew = true;
        }
      }
      box_ = d.box;
    }
    whole_ = damage.whole;
    if (!whole_) raster_.SetScissor(box_);
    kept.redrawn_pixels = whole_ ? static_cast<size_t>(raster_.width()) * static_cast<size_t>(raster_.height())
                          : Empty(box_) ? 0
                                        : static_cast<size_t>(box_.x1 - box_.x0) * static_cast<size_t>(box_.y1 - box_.y0);
    const bool drawing = whole_ || !Empty(box_);
    if (main) {
      // Usable only while the kept items stayed the same in every frame since they were kept:
      // once one of them changed, the kept pixels are of the frame before, whatever comes after.
      if (!KeptUsable(frame)) kept.count = 0;
      size_t from = 0;
      if (whole_) {
        from = KeptStart(frame);
      } else if (drawing && kept.count > 0) {
        if (raster_.RestoreBox(kept.pixels, box_)) {
          from = kept.count;
        } else {
          kept.count = 0;  // kept at another size
        }
      }
      kept.used = drawing ? from : kept.count;
      if (drawing && from == 0) {
        // Black first only where the camera's clear leaves some.
        if (!clears || view.box.x0 > 0 || view.box.y0 > 0 || view.box.x1 < full.x1 || view.box.y1 < full.y1)
          raster_.Fill(full, Color::black());
        if (clears) raster_.Fill(cleared, main->backgroundColor());
      }
      const size_t stable = Stable(frame);
      if (whole_ && stable > from) {
        // The leading sprites that stayed as they were since the last frame: drawn once more
        // and kept, so the next frame starts after them.
        for (size_t i = from; i < stable; ++i) DrawItem(items[i], *main, view);
        raster_.Save(kept.pixels);
        kept.count = stable;
        kept.frame = frame;
        from = stable;
      }
      if (drawing) {
        for (size_t i = from; i < items.size(); ++i) {
          if (whole_ || Meet(kept.world_now[i].box, box_)) DrawItem(items[i], *main, view);
        }
      }
      kept.last.swap(kept.now);
      kept.last_frame = frame;
      kept.has_last = true;
      main->RunPostRender();
      Camera::set_current(nullptr);
    } else {
      kept.last.clear(), kept.has_last = false, kept.count = 0, kept.used = 0;
      if (drawing) raster_.Fill(full, Color::black());
    }
    DrawCanvases();
    raster_.ClearScissor();
    // Masks are drawn afresh each frame: a frame with one is drawn whole next time too.
    kept.drawn = coverage_.empty() && !lines;
    kept.drawn_camera = main != nullptr;
    kept.drawn_frame = frame;
    kept.world_steps.swap(kept.world_now);
    kept.ui_now.clear();
    for (const UiStep& u : ui_) kept.ui_now.push_back(u.step);
    kept.ui_steps.swap(kept.ui_now);
    return true;
  }

 private:
  // --- scene renderers ---

  // A scene renderer in drawing order, and the box it draws in: the view's, less the rows at its
  // bottom and top that a later sprite covers with opaque pixels (the sky under the floor).
  struct WorldItem {
    Renderer* renderer;
    int layer;
    int order;
    float depth;
    size_t index;
    RasterClip clip;
  };

  std::vector<WorldItem> WorldItems(const Camera& camera, const View& view) {
    std::vector<WorldItem> items;
    const std::vector<Renderer*>& all = renderers_;
    for (size_t i = 0; i < all.size(); ++i) {
      Renderer* r = all[i];
      if (!r || !r->isVisible()) continue;
      const int layer = r->game_object()->layer();
      if (layer >= 0 && layer < 32 && ((camera.cullingMask() >> layer) & 1) == 0) continue;
      items.push_back(
          {r, r->sortingLayerID(), r->sortingOrder(), view.Depth(r->transform()->position()), i, view.box});
    }
    // Sorting layer, order in layer, then back to front; ties in creation order.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      return std::tie(a.layer, a.order) < std::tie(b.layer, b.order) ||
             (std::tie(a.layer, a.order) == std::tie(b.layer, b.order) && a.depth > b.depth);
    });
    return items;
  }

  // Gives each item its box and answers the camera clear's: the rows some later sprite covers
  // wholly with opaque pixels come out the same whatever is drawn there first, so nothing before
  // it draws them. Only sprites spanning the view's width are asked.
  // The sprites asked are found again each frame; what they cover is worked out again only when
  // one of them changed (the arena's floor while the camera holds stays).
  RasterClip PlanCover(std::vector<WorldItem>& items, const View& view) {
    asked_.clear();
    StepHash h;
    h.Clip(view.box), h.Of(raster_.height()), h.Of(items.size());
    for (size_t i = items.size(); i-- > 0;) {
      auto* s = dynamic_cast<SpriteRenderer*>(items[i].renderer);
      if (!s) continue;
      Vector3 p[4];
      Color c;
      Vector2 uv[4];
      const RgbaImage* texture = nullptr;
      if (!SpriteCorners(*s, p, c, uv, texture) || !texture || c.a < 1.0f) continue;
      RasterVertex v[4];
      bool seen = true;
      float x0 = 1e30f, x1 = -1e30f;
      for (int k = 0; k < 4 && seen; ++k) {
        seen = view.Project(p[k], v[k]);
        v[k].color = c;
        v[k].u = uv[k].x;
        v[k].v = uv[k].y;
        x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
      }
      if (!seen || x0 > static_cast<float>(view.box.x0) || x1 < static_cast<float>(view.box.x1)) continue;
      h.Of(i), h.Of(texture);
      if (auto* t2d = dynamic_cast<const Texture2D*>(s->sprite()->texture().get())) h.Of(t2d->encodedImage().get());
      for (const RasterVertex& q : v) h.Of(q.x), h.Of(q.y), h.Of(q.inv_w), h.Of(q.color), h.Of(q.u), h.Of(q.v);
      asked_.push_back({i, {v[0], v[1], v[2], v[3]}, texture});
    }
    KeptLayers& kept = S().kept;
    if (!kept.cover_known || kept.cover_hash != h.value()) {
      covered_.assign(static_cast<size_t>(raster_.height()), 0);
      kept.cover_clips.assign(items.size(), view.box);
      bool any = false;
      size_t next = 0;  // in asked_, which runs from the back
      for (size_t i = items.size(); i-- > 0;) {
        if (any) kept.cover_clips[i] = LessCovered(view.box);
        if (next < asked_.size() && asked_[next].index == i) {
          raster_.MarkOpaqueRows(asked_[next].v, asked_[next].texture, view.box, covered_);
          any = true;
          ++next;
        }
      }
      kept.cover_cleared = any ? LessCovered(view.box) : view.box;
      kept.cover_hash = h.value();
      kept.cover_known = true;
    }
    for (size_t i = 0; i < items.size(); ++i) items[i].clip = kept.cover_clips[i];
    return kept.cover_cleared;
  }

  // The box less the covered rows at its bottom and top.
  RasterClip LessCovered(RasterClip box) const {
    while (box.y0 < box.y1 && covered_[static_cast<size_t>(box.y0)]) ++box.y0;
    while (box.y1 > box.y0 && covered_[static_cast<size_t>(box.y1 - 1)]) --box.y1;
    return box;
  }

  void DrawItem(const WorldItem& item, const Camera& camera, const View& view) {
    if (item.clip.y0 >= item.clip.y1) return;
    if (auto* s = dynamic_cast<SpriteRenderer*>(item.renderer)) {
      DrawSprite(*s, view, item.clip);
    } else if (auto* m = dynamic_cast<MeshRenderer*>(item.renderer)) {
      DrawMesh(*m, view, item.clip);
    } else if (auto* l = dynamic_cast<LineRenderer*>(item.renderer)) {
      DrawLine(*l, camera, view, item.clip);
    }
  }

  // Notes this frame's leading sprites (the items up to the first line).
  void NoteKept(const std::vector<WorldItem>& items) {
    KeptLayers& kept = S().kept;
    kept.now.clear();
    for (const WorldItem& item : items) {
      KeptItem k;
      k.renderer = item.renderer;
      if (auto* s = dynamic_cast<SpriteRenderer*>(item.renderer)) {
        const RgbaImage* texture = nullptr;
        k.drawn = SpriteCorners(*s, k.p, k.c, k.uv, texture);
        k.pixels = texture;
        if (k.drawn) {
          if (auto* t2d = dynamic_cast<const Texture2D*>(s->sprite()->texture().get())) k.source = t2d->encodedImage();
        }
      } else if (auto* r = dynamic_cast<MeshRenderer*>(item.renderer)) {
        // What DrawMesh reads: the shared mesh's arrays (by its version), the tint and texture of
        // the material, the transform.
        auto filter = r->GetComponent<MeshFilter>();
        auto mesh = filter ? filter->sharedMesh() : nullptr;
        k.drawn = mesh != nullptr;
        if (mesh) k.mesh = mesh.get(), k.mesh_version = mesh->version();
        auto material = r->sharedMaterial();
        k.c = material ? material->color() : Color::white();
        if (material) {
          auto texture = material->mainTexture();
          k.pixels = Pixels(texture.get());
          if (auto* t2d = dynamic_cast<const Texture2D*>(texture.get())) k.source = t2d->encodedImage();
        }
        k.m = r->transform()->localToWorldMatrix();
      } else {
        break;
      }
      k.x0 = item.clip.x0, k.y0 = item.clip.y0, k.x1 = item.clip.x1, k.y1 = item.clip.y1;
      kept.now.push_back(std::move(k));
    }
  }

  // The kept pixels hold the first kept.count items of this frame: those are as in the last frame
  // (and so, the count dropped at any frame where one was not, as when they were kept), drawn for
  // the same view and clear.
  bool KeptUsable(const KeptFrame& frame) const {
    const KeptLayers& kept = S().kept;
    return kept.count > 0 && kept.count <= Stable(frame) && kept.frame.Same(frame);
  }

  // How many items the kept pixels put back into the raster hold (0: the frame is drawn from
  // its clear).
  size_t KeptStart(const KeptFrame& frame) {
    KeptLayers& kept = S().kept;
    if (KeptUsable(frame) && raster_.Restore(kept.pixels)) return kept.count;
    kept.count = 0;
    return 0;
  }

  // A box of pixels from a box on screen: every pixel whose centre it may hold, within the clip.
  static Box BoxOf(float x0, float y0, float x1, float y1, const RasterClip& clip) {
    if (!(x0 <= x1) || !(y0 <= y1)) return Box{0, 0, 0, 0};
    const auto low = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -2.0f, 1e8f))) - 1; };
    const auto high = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -2.0f, 1e8f))) + 2; };
    Box b{std::max(clip.x0, low(x0)), std::max(clip.y0, low(y0)), std::min(clip.x1, high(x1)), std::min(clip.y1, high(y1))};
    return Empty(b) ? Box{0, 0, 0, 0} : b;
  }

  struct Extent {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const RasterVertex& v) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
  };

  // A world item's step: what DrawItem reads, and where it may draw. `line` is set for a line
  // (not followed: its frame is drawn whole).
  Step WorldStep(const WorldItem& item, const View& view, bool& line) {
    StepHash h;
    h.Of(item.renderer);
    h.Clip(item.clip);
    Extent e;
    if (item.clip.y0 >= item.clip.y1) {
      // draws nothing
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(item.renderer)) {
      Vector3 p[4];
      Color c;
      Vector2 uv[4];
      const RgbaImage* texture = nullptr;
      if (SpriteCorners(*s, p, c, uv, texture)) {
        h.Of(p), h.Of(c), h.Of(uv), h.Of(texture);
        if (auto* t2d = dynamic_cast<const Texture2D*>(s->sprite()->texture().get())) h.Of(t2d->encodedImage().get());
        for (const Vector3& q : p) {
          RasterVertex v;
          if (view.Project(q, v)) e.Add(v);
        }
      }
    } else if (auto* r = dynamic_cast<MeshRenderer*>(item.renderer)) {
      auto filter = r->GetComponent<MeshFilter>();
      auto mesh = filter ? filter->sharedMesh() : nullptr;
      auto material = r->sharedMaterial();
      const Matrix4x4 m = r->transform()->localToWorldMatrix();
      h.Of(mesh.get()), h.Of(m);
      if (mesh) h.Of(mesh->version());
      if (material) {
        h.Of(material->color());
        auto texture = material->mainTexture();
        h.Of(Pixels(texture.get()));
        if (auto* t2d = dynamic_cast<const Texture2D*>(texture.get())) h.Of(t2d->encodedImage().get());
      }
      if (mesh) {
        for (const Vector3& q : mesh->vertices()) {
          RasterVertex v;
          if (view.Project(m.MultiplyPoint3x4(q), v)) e.Add(v);
        }
      }
    } else if (dynamic_cast<LineRenderer*>(item.renderer)) {
      line = true;
    }
    return {h.value(), BoxOf(e.x0, e.y0, e.x1, e.y1, item.clip)};
  }

  // Where this frame differs from the last one drawn, which the raster still holds.
  Damage FindDamage(bool camera, const KeptFrame& frame, bool lines) const {
    const KeptLayers& kept = S().kept;
    Damage d;
    if (!kept.drawn || lines || !coverage_.empty() || camera != kept.drawn_camera || !kept.drawn_frame.Same(frame))
      return d;
    // More leading sprites stayed as they were than the kept pixels hold: drawn whole once, so
    // they are kept and later frames put them back where they draw.
    if (camera && Stable(frame) > kept.count) return d;
    d.whole = false;
    const auto compare = [&](const std::vector<Step>& last, const auto& now, const auto& step_of) {
      const size_t n = std::max(last.size(), now.size());
      for (size_t i = 0; i < n; ++i) {
        const Step* a = i < last.size() ? &last[i] : nullptr;
        const Step* b = i < now.size() ? &step_of(now[i]) : nullptr;
        if (a && b && a->hash == b->hash) continue;
        if (a) d.Add(a->box);
        if (b) d.Add(b->box);
      }
    };
    compare(kept.world_steps, kept.world_now, [](const Step& st) -> const Step& { return st; });
    compare(kept.ui_steps, ui_, [](const UiStep& u) -> const Step& { return u.step; });
    return d;
  }

  // How many leading sprites are as they were in the last frame, drawn for the same view.
  size_t Stable(const KeptFrame& frame) const {
    const KeptLayers& kept = S().kept;
    if (!kept.has_last || !kept.last_frame.Same(frame)) return 0;
    size_t n = 0;
    while (n < kept.now.size() && n < kept.last.size() && kept.now[n].Same(kept.last[n])) ++n;
    return n;
  }

  static Color MaterialColor(const Renderer& r) {
    auto m = r.sharedMaterial();
    return m ? m->color() : Color::white();
  }

  void Triangle(const View& view, const Vector3 (&p)[3], const Color (&c)[3],
                const Vector2 (&uv)[3], const RgbaImage* texture, const RasterClip& clip) {
    RasterVertex v[3];
    for (int k = 0; k < 3; ++k) {
      if (!view.Project(p[k], v[k])) return;
      v[k].color = c[k];
      v[k].u = uv[k].x;
      v[k].v = uv[k].y;
    }
    raster_.DrawTriangle(v[0], v[1], v[2], texture, clip);
  }

  void Quad(const View& view, const Vector3 (&p)[4], const Color (&c)[4], const Vector2 (&uv)[4],
            const RgbaImage* texture, const RasterClip& clip) {
    // Corners in order around the quad.
    Triangle(view, {p[0], p[1], p[2]}, {c[0], c[1], c[2]}, {uv[0], uv[1], uv[2]}, texture, clip);
    Triangle(view, {p[2], p[3], p[0]}, {c[2], c[3], c[0]}, {uv[2], uv[3], uv[0]}, texture, clip);
  }

  void DrawSprite(const SpriteRenderer& s, const View& view, const RasterClip& clip) {
    Vector3 p[4];
    Color c;
    Vector2 uv[4];
    const RgbaImage* texture = nullptr;
    if (!SpriteCorners(s, p, c, uv, texture)) return;
    Quad(view, p, {c, c, c, c}, uv, texture, clip);
  }

  // A sprite's quad in the world (corners in order around it), its colour, texture coordinates
  // and pixels; false without a sprite.
  static bool SpriteCorners(const SpriteRenderer& s, Vector3 (&p)[4], Color& c, Vector2 (&uv)[4],
                            const RgbaImage*& pixels) {
    auto sprite = s.sprite();
    if (!sprite) return false;
    const float ppu = sprite->pixelsPerUnit() > 0.0f ? sprite->pixelsPerUnit() : 100.0f;
    const Rect rect = sprite->rect();
    const Vector2 full = s.drawMode() == SpriteDrawMode::Simple ? rect.size() / ppu : s.size();
    const Vector2 pivot(rect.width > 0 ? sprite->pivot().x / rect.width : 0.5f,
                        rect.height > 0 ? sprite->pivot().y / rect.height : 0.5f);
    float x0 = -pivot.x * full.x, x1 = (1.0f - pivot.x) * full.x;
    float y0 = -pivot.y * full.y, y1 = (1.0f - pivot.y) * full.y;
    // A flip mirrors the picture around the pivot.
    if (s.flipX()) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (s.flipY()) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    auto texture = sprite->texture();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
      const float tw = static_cast<float>(texture->width());
      const float th = static_cast<float>(texture->height());
      u0 = rect.xMin() / tw, u1 = rect.xMax() / tw, v0 = rect.yMin() / th, v1 = rect.yMax() / th;
    }
    if (s.flipX()) std::swap(u0, u1);
    if (s.flipY()) std::swap(v0, v1);
    const Matrix4x4 m = s.transform()->localToWorldMatrix();
    p[0] = m.MultiplyPoint3x4({x0, y0, 0}), p[1] = m.MultiplyPoint3x4({x0, y1, 0});
    p[2] = m.MultiplyPoint3x4({x1, y1, 0}), p[3] = m.MultiplyPoint3x4({x1, y0, 0});
    c = Times(s.color(), MaterialColor(s));
    uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v1}, uv[3] = {u1, v0};
    pixels = Pixels(texture.get());
    return true;
  }

  void DrawMesh(const MeshRenderer& r, const View& view, const RasterClip& clip) {
    auto filter = r.GetComponent<MeshFilter>();
    auto mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) return;
    const auto& verts = mesh->vertices();
    const auto& tris = mesh->triangles();
    const auto& colors = mesh->colors();
    const auto& uvs = mesh->uv();
    auto material = r.sharedMaterial();
    const Color tint = material ? material->color() : Color::white();
    const RgbaImage* texture = material ? Pixels(material->mainTexture().get()) : nullptr;
    const Matrix4x4 m = r.transform()->localToWorldMatrix();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 p[3];
      Color c[3];
      Vector2 uv[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        const int idx = tris[i + static_cast<size_t>(k)];
        if (idx < 0 || static_cast<size_t>(idx) >= verts.size()) {
          ok = false;
          break;
        }
        const auto at = static_cast<size_t>(idx);
        p[k] = m.MultiplyPoint3x4(verts[at]);
        c[k] = Times(colors.size() == verts.size() ? colors[at] : Color::white(), tint);
        uv[k] = uvs.size() == verts.size() ? uvs[at] : Vector2::zero();
      }
      if (ok) Triangle(view, p, c, uv, texture, clip);
    }
  }

  void DrawLine(const LineRenderer& l, const Camera& camera, const View& view, const RasterClip& clip) {
    std::vector<Vector3> points = l.GetPositions();
    if (points.size() < 2) return;
    if (!l.useWorldSpace()) {
      const Matrix4x4 m = l.transform()->localToWorldMatrix();
      for (Vector3& p : points) p = m.MultiplyPoint3x4(p);
    }
    if (l.loop()) points.push_back(points.front());
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
      along[i] = along[i - 1] + (points[i] - points[i - 1]).magnitude();
    const float total = along.back();
    auto material = l.sharedMaterial();
    const Color tint = material ? material->color() : Color::white();
    const RgbaImage* texture = material ? Pixels(material->mainTexture().get()) : nullptr;
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Vector3 a = points[i], b = points[i + 1];
      const Vector3 dir = b - a;
      if (dir.magnitude() <= 0.0f) continue;
      // Facing the camera: the width lies across the segment in the view plane.
      const Vector3 to_view = camera.orthographic() ? forward : (a + b) * 0.5f - eye;
      Vector3 side = Vector3::Cross(dir, to_view);
      if (side.magnitude() <= 0.0f) continue;
      side = side.normalized();
      const float fa = total > 0.0f ? along[i] / total : 0.0f;
      const float fb = total > 0.0f ? along[i + 1] / total : 1.0f;
      const Vector3 ha = side * (l.WidthAt(fa) * 0.5f), hb = side * (l.WidthAt(fb) * 0.5f);
      const Color ca = Times(Color::LerpUnclamped(l.startColor(), l.endColor(), fa), tint);
      const Color cb = Times(Color::LerpUnclamped(l.startColor(), l.endColor(), fb), tint);
      const Vector3 p[4] = {a - ha, a + ha, b + hb, b - hb};
      const Vector2 uv[4] = {{fa, 0}, {fa, 1}, {fb, 1}, {fb, 0}};
      Quad(view, p, {ca, ca, cb, cb}, uv, texture, clip);
    }
  }

  // --- canvases ---

  // A graphic as the frame draws it: what DrawGraphic reads, and its step.
  struct UiStep {
    const Graphic* graphic = nullptr;
    size_t view = 0;  // in views_
    RasterClip clip;  // with the masks it is drawn through
    Color tint;
    const RgbaImage* texture = nullptr;
    bool text = false;
    Matrix4x4 m;
    Step step;
  };

  // Every graphic the canvases draw, in drawing order: the canvases by group and sorting order,
  // canvases of one order by their place in the hierarchy, each one's hierarchy in order.
  void CollectCanvases(const Camera* main) {
    struct Item {
      Canvas* canvas;
      int group;  // camera and world canvases under the overlay ones
      int order;
      size_t place, place_end;  // in places
    };
    std::vector<Item> items;
    std::vector<int> places;
    const std::vector<Canvas*>& all = canvases_;
    for (size_t i = 0; i < all.size(); ++i) {
      Canvas* c = all[i];
      if (!c || !c->isActiveAndEnabled()) continue;
      if (!c->isRootCanvas() && !c->overrideSorting()) continue;
      const RenderMode mode = c->rootCanvas()->renderMode();
      const size_t place = places.size();
      c->AppendHierarchyPlace(places);
      items.push_back({c, mode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder(), place, places.size()});
    }
    std::sort(items.begin(), items.end(), [&places](const Item& a, const Item& b) {
      if (std::tie(a.group, a.order) != std::tie(b.group, b.order))
        return std::tie(a.group, a.order) < std::tie(b.group, b.order);
      return std::lexicographical_compare(places.begin() + static_cast<std::ptrdiff_t>(a.place),
                                          places.begin() + static_cast<std::ptrdiff_t>(a.place_end),
                                          places.begin() + static_cast<std::ptrdiff_t>(b.place),
                                          places.begin() + static_cast<std::ptrdiff_t>(b.place_end));
    });
    for (const Item& item : items) {
      Canvas* root = item.canvas->rootCanvas().get();
      const Camera* camera = nullptr;
      if (root->renderMode() == RenderMode::ScreenSpaceCamera) camera = root->worldCamera().get();
      if (root->renderMode() == RenderMode::WorldSpace) {
        camera = root->worldCamera() ? root->worldCamera().get() : main;
        if (!camera) continue;
      }
      views_.push_back(camera ? View::Of(*camera, raster_) : View::Straight(raster_));
      Transform* start = item.canvas->transform().get();
      CollectSubtree(start, item.canvas, views_.size() - 1, MasksAbove(start, views_.back()));
    }
  }

  // Draws the graphics collected, each where the frame is drawn; a text left out keeps the last
  // frame's report (nothing under or over it changed).
  void DrawCanvases() {
    const std::vector<ScreenCapture::TextReport>& last = S().kept.last_texts;
    const std::vector<Step>& last_steps = S().kept.ui_steps;
    for (size_t i = 0; i < ui_.size(); ++i) {
      UiStep& u = ui_[i];
      if (whole_ || Meet(u.step.box, box_)) {
        PaintGraphic(u);
        continue;
      }
      if (!u.text) {
        ReportGraphic(*u.graphic, u.graphic->canvasRenderer()->vertices(), u.m, views_[u.view]);
      } else if (i < last_steps.size() && last_steps[i].report >= 0 &&
                 static_cast<size_t>(last_steps[i].report) < last.size()) {
        u.step.report = static_cast<int>(S().texts.size());
        S().texts.push_back(last[static_cast<size_t>(last_steps[i].report)]);
      }
    }
  }

  // Hierarchy order is drawing order; a nested canvas that sorts itself is drawn on its own.
  // `masks` are those of the Mask components above `t`, handed down instead of looked up again
  // for every graphic.
  void CollectSubtree(Transform* t, const Canvas* top, size_t view, const std::vector<const Coverage*>& masks) {
    GameObject* go = t->game_object();
    if (!go || !go->activeInHierarchy()) return;
    const auto& components = go->components();
    for (Component* comp : components) {
      if (auto* c = dynamic_cast<Canvas*>(comp)) {
        if (c != top && (!c->enabled() || c->overrideSorting())) return;
        break;
      }
    }
    std::vector<const Coverage*> below;
    bool masking = false;
    for (Component* comp : components) {
      if (auto* g = dynamic_cast<Graphic*>(comp)) {
        if (g->alive() && g->IsActive()) CollectGraphic(*g, view, &masks);
      } else if (auto* mask = dynamic_cast<Mask*>(comp)) {
        if (mask->alive() && mask->MaskEnabled()) {
          if (const Coverage* c = CoverageOf(*mask, views_[view])) {
            if (!masking) below = masks, masking = true;
            below.push_back(c);
          }
        }
      }
    }
    for (int i = 0; i < t->childCount(); ++i) CollectSubtree(t->child_at(i), top, view, masking ? below : masks);
  }

  // The masks of the Mask components on the parents of `t`, nearest first.
  std::vector<const Coverage*> MasksAbove(Transform* t, const View& view) {
    std::vector<const Coverage*> out;
    for (Transform* p = t->parent_ptr(); p; p = p->parent_ptr()) {
      for (Component* comp : p->game_object()->components()) {
        auto* mask = dynamic_cast<Mask*>(comp);
        if (mask && mask->alive() && mask->MaskEnabled()) {
          if (const Coverage* c = CoverageOf(*mask, view)) out.push_back(c);
        }
      }
    }
    return out;
  }

  // The masks (from Mask components above) a maskable graphic is drawn through.
  std::vector<const Coverage*> MasksOf(const Graphic& g, const View& view, const std::vector<const Coverage*>* above) {
    auto* maskable = dynamic_cast<const MaskableGraphic*>(&g);
    if (!maskable || !maskable->maskable()) return {};
    return above ? *above : MasksAbove(g.transform().get(), view);
  }

  const Coverage* CoverageOf(const Mask& mask, const View& view) {
    const int id = mask.GetInstanceID();
    if (auto it = coverage_.find(id); it != coverage_.end()) return it->second.get();
    auto graphic = mask.graphic();
    auto cov = std::make_unique<Coverage>(
        static_cast<size_t>(raster_.width()) * static_cast<size_t>(raster_.height()), 0);
    Coverage* raw = cov.get();
    coverage_[id] = std::move(cov);
    if (graphic && graphic->IsActive()) MarkGraphic(*graphic, view, raw);
    return raw;
  }

  // What DrawGraphic reads of a graphic; false when it draws nothing.
  bool ReadGraphic(const Graphic& g, const View& view, bool marking, const std::vector<const Coverage*>* masks_above,
                   UiStep& u) {
    auto cr = g.canvasRenderer();
    if (!cr || cr->IsCulled()) return false;
    if (!marking) {
      auto mask = g.GetComponent<Mask>();
      if (mask && mask->MaskEnabled() && !mask->showMaskGraphic()) return false;
    }
    if (cr->vertices().empty() || cr->indices().size() < 3) return false;
    u.graphic = &g;
    u.tint = cr->GetColor();
    u.tint.a = cr->GetInheritedAlpha();
    if (auto material = cr->GetMaterial(0)) u.tint = Times(u.tint, material->color());
    u.texture = Pixels(cr->texture().get());
    u.text = dynamic_cast<const Text*>(&g) != nullptr;
    u.clip = view.box;
    if (cr->hasRectClipping()) ClipToRect(u.clip, cr->clipRect(), g.transform()->position().z, view);
    u.clip.masks = MasksOf(g, view, masks_above);
    u.m = g.transform()->localToWorldMatrix();
    return true;
  }

  // A graphic to draw, with its step: everything its pixels follow from and where they lie.
  void CollectGraphic(const Graphic& g, size_t view_index, const std::vector<const Coverage*>* masks_above) {
    const View& view = views_[view_index];
    UiStep u;
    if (!ReadGraphic(g, view, false, masks_above, u)) return;
    u.view = view_index;
    auto cr = g.canvasRenderer();
    StepHash h;
    h.Of(u.graphic), h.Of(u.tint), h.Of(u.texture), h.Of(u.text), h.Of(u.m), h.Clip(u.clip);
    h.Of(view.straight), h.Of(view.world_to_camera), h.Of(view.projection), h.Of(view.pixels);
    if (auto* t2d = dynamic_cast<const Texture2D*>(cr->texture().get())) h.Of(t2d->encodedImage().get());
    Extent e;
    for (const UIVertex& v : cr->vertices()) {
      h.Of(v.position), h.Of(v.color), h.Of(v.uv0);
      RasterVertex p;
      if (view.Project(u.m.MultiplyPoint3x4(v.position), p)) e.Add(p);
    }
    h.Add(cr->indices().data(), cr->indices().size() * sizeof(int));
    u.step.hash = h.value();
    u.step.box = BoxOf(e.x0, e.y0, e.x1, e.y1, u.clip);
    ui_.push_back(std::move(u));
  }

  // Marks a mask's graphic into its coverage.
  void MarkGraphic(const Graphic& g, const View& view, Coverage* out) {
    UiStep u;
    if (!ReadGraphic(g, view, true, nullptr, u)) return;
    Triangles(u, view, [&](const RasterVertex (&v)[3], const RgbaImage* tex) {
      raster_.MarkTriangle(v[0], v[1], v[2], tex, u.clip, *out);
    });
  }

  void PaintGraphic(UiStep& u) {
    const View& view = views_[u.view];
    const Graphic& g = *u.graphic;
    const auto& verts = g.canvasRenderer()->vertices();
    TextProbe probe;
    if (u.text) probe.Begin(g, verts, u.m, view, u.clip, raster_);
    if (!u.text) ReportGraphic(g, verts, u.m, view);
    Triangles(u, view, [&](const RasterVertex (&v)[3], const RgbaImage* tex) {
      raster_.DrawTriangle(v[0], v[1], v[2], tex, u.clip);
    });
    if (probe.active) {
      u.step.report = static_cast<int>(S().texts.size());
      probe.End(raster_, S().texts);
    }
  }

  // The graphic's triangles on screen, each with its texture (a text's its glyph's).
  template <class Each>
  void Triangles(const UiStep& u, const View& view, Each&& each) {
    auto cr = u.graphic->canvasRenderer();
    const auto& verts = cr->vertices();
    const auto& indices = cr->indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      RasterVertex v[3];
      const UIVertex* src[3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) {
        const int idx = indices[i + static_cast<size_t>(k)];
        ok = idx >= 0 && static_cast<size_t>(idx) < verts.size();
        if (!ok) break;
        src[k] = &verts[static_cast<size_t>(idx)];
        ok = view.Project(u.m.MultiplyPoint3x4(src[k]->position), v[k]);
        v[k].color = Times(Color(src[k]->color), u.tint);
        v[k].u = src[k]->uv0.x;
        v[k].v = src[k]->uv0.y;
      }
      if (!ok) continue;
      const RgbaImage* tex = u.texture;
      if (u.text) {
        tex = GlyphFor(*src[0], v);
        if (!tex) continue;
      }
      each(v, tex);
    }
  }

  static void ReportGraphic(const Graphic& g, const std::vector<UIVertex>& verts, const Matrix4x4& m,
                            const View& view) {
    ScreenCapture::GraphicReport report{PathOf(g), 1e30f, 1e30f, -1e30f, -1e30f};
    for (const UIVertex& vert : verts) {
      RasterVertex p;
      if (!view.Project(m.MultiplyPoint3x4(vert.position), p)) continue;
      report.x0 = std::min(report.x0, p.x), report.y0 = std::min(report.y0, p.y);
      report.x1 = std::max(report.x1, p.x), report.y1 = std::max(report.y1, p.y);
    }
    if (report.x1 >= report.x0) S().graphics.push_back(std::move(report));
  }

  // What a drawn text looks like against what lay under it: the box its quads cover, the frame
  // there before and after the glyphs. Text pixels are those the glyphs changed by at least half
  // the largest change in the box; their colour after against their colour before is the text's
  // contrast.
  struct TextProbe {
    bool active = false;
    ScreenCapture::TextReport report;
    std::vector<Color> before;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // the pixels looked at

    void Begin(const Graphic& g, const std::vector<UIVertex>& verts, const Matrix4x4& m, const View& view,
               const RasterClip& clip, const Raster& raster) {
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const UIVertex& vert : verts) {
        RasterVertex p;
        if (!view.Project(m.MultiplyPoint3x4(vert.position), p)) continue;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      report.x0 = std::max(clip.x0, static_cast<int>(std::floor(std::max(x0, -1.0f))));
      report.y0 = std::max(clip.y0, static_cast<int>(std::floor(std::max(y0, -1.0f))));
      report.x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::min(x1, 1e8f))));
      report.y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::min(y1, 1e8f))));
      if (report.x1 <= report.x0 || report.y1 <= report.y0) return;
      report.glyphX0 = x0, report.glyphY0 = y0, report.glyphX1 = x1, report.glyphY1 = y1;
      report.clipX0 = clip.x0, report.clipY0 = clip.y0, report.clipX1 = clip.x1, report.clipY1 = clip.y1;
      if (const auto* rt = dynamic_cast<const RectTransform*>(g.transform().get())) {
        const Rect r = rt->rect();
        float rx0 = 1e30f, ry0 = 1e30f, rx1 = -1e30f, ry1 = -1e30f;
        for (const Vector2 c : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax())}) {
          RasterVertex p;
          if (!view.Project(m.MultiplyPoint3x4(Vector3(c.x, c.y, 0)), p)) continue;
          rx0 = std::min(rx0, p.x), ry0 = std::min(ry0, p.y), rx1 = std::max(rx1, p.x), ry1 = std::max(ry1, p.y);
        }
        report.rectX0 = rx0, report.rectY0 = ry0, report.rectX1 = rx1, report.rectY1 = ry1;
      }
      // Ink reaches past the glyph boxes (bearings, accents over capitals, tails): the pixels
      // looked at take a margin of half the tallest box on every side.
      float margin = 0.0f;
      for (size_t q = 0; q + 3 < verts.size(); q += 4) {
        RasterVertex a, b;
        if (view.Project(m.MultiplyPoint3x4(verts[q].position), a) &&
            view.Project(m.MultiplyPoint3x4(verts[q + 3].position), b))
          margin = std::max(margin, std::fabs(b.y - a.y) * 0.5f);
      }
      margin = std::min(margin, 256.0f);
      bx0 = std::max(clip.x0, static_cast<int>(std::floor(std::max(x0 - margin, -1.0f))));
      by0 = std::max(clip.y0, static_cast<int>(std::floor(std::max(y0 - margin, -1.0f))));
      bx1 = std::min(clip.x1, static_cast<int>(std::ceil(std::min(x1 + margin, 1e8f))));
      by1 = std::min(clip.y1, static_cast<int>(std::ceil(std::min(y1 + margin, 1e8f))));
      report.path = PathOf(g);
      if (auto* shown = dynamic_cast<const Text*>(&g)) {
        report.text = shown->text();
        // Every character laid out owns a quad; the lines cut at the box's end own none.
        const TextGenerator& generator = const_cast<Text*>(shown)->cachedTextGenerator();
        report.laidOut = generator.lastText();
        const auto kept = static_cast<std::size_t>(std::max(0, generator.characterCountVisible()));
        const std::size_t at = unicode::ByteOffset(report.laidOut, kept);
        if (at < report.laidOut.size()) report.dropped = report.laidOut.substr(at);
      }
      for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) before.push_back(raster.PixelAt(x, y));
      active = true;
    }

    void End(const Raster& raster, std::vector<ScreenCapture::TextReport>& out) {
      std::vector<Color> after;
      after.reserve(before.size());
      float largest = 0.0f;
      for (int y = by0; y < by1; ++y) {
        for (int x = bx0; x < bx1; ++x) {
          after.push_back(raster.PixelAt(x, y));
          largest = std::max(largest, Change(after.back(), before[after.size() - 1]));
        }
      }
      double fr = 0, fg = 0, fb = 0, br = 0, bg = 0, bb = 0;
      const int box_w = bx1 - bx0;
      for (size_t i = 0; i < after.size(); ++i) {
        if (largest <= 0.0f || Change(after[i], before[i]) < largest * 0.5f) continue;
        ++report.pixels;
        const auto x = static_cast<std::uint32_t>(bx0 + static_cast<int>(i) % box_w);
        const auto y = static_cast<std::uint32_t>(by0 + static_cast<int>(i) / box_w);
        report.ink.emplace_back(y * 65536u + x, Pack(after[i]));
        fr += after[i].r, fg += after[i].g, fb += after[i].b;
        br += before[i].r, bg += before[i].g, bb += before[i].b;
      }
      if (report.pixels > 0) {
        const float n = static_cast<float>(report.pixels);
        report.textColor = Color(static_cast<float>(fr) / n, static_cast<float>(fg) / n, static_cast<float>(fb) / n, 1.0f);
        report.backgroundColor =
            Color(static_cast<float>(br) / n, static_cast<float>(bg) / n, static_cast<float>(bb) / n, 1.0f);
        report.contrast = ScreenCapture::ContrastRatio(report.textColor, report.backgroundColor);
      }
      out.push_back(std::move(report));
    }

    static std::uint32_t Pack(const Color& c) {
      const auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | 255u;
    }

    static float Change(const Color& a, const Color& b) {
      return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
  };

  // A text triangle's glyph; null for quad tags and glyphs without ink. The quad spans the pen's
  // advance over the font's line box; the triangle is moved onto the glyph's ink, rendered at
  // the em size the box's height gives and at the pen's fraction of a pixel, so that its texels
  // fall on whole pixels.
  const RgbaImage* GlyphFor(const UIVertex& first, RasterVertex (&v)[3]) {
    if (first.uv0.w < 0.5f || first.uv0.z < 0.0f || first.uv0.z > 1114111.0f) return nullptr;
    const float x0 = std::min({v[0].x, v[1].x, v[2].x});
    const float w = std::max({v[0].x, v[1].x, v[2].x}) - x0;
    const float y0 = std::min({v[0].y, v[1].y, v[2].y});
    const float h = std::max({v[0].y, v[1].y, v[2].y}) - y0;
    if (!(w > 0.0f) || !(h > 0.0f) || !(std::fabs(x0) < 1e7f) || !(std::fabs(y0) < 1e7f)) return nullptr;
    const auto ch = static_cast<char32_t>(std::lround(first.uv0.z));
    const auto style =
        static_cast<FontStyle>(std::clamp(static_cast<int>(std::lround(first.uv0.w)) - 1, 0, 3));
    const FontMetrics& metrics = FontMetrics::Shared();
    const float em = h / (metrics.ascender() + metrics.descender());
    float column = std::floor(x0);
    float phase = x0 - column;
    // A pen within an eighth of a pixel of the next column is rendered on it.
    if (phase >= 1.0f - 0.5f / render::GlyphCells::kPhases) column += 1.0f, phase = 0.0f;
    phase = std::floor(phase * render::GlyphCells::kPhases + 0.5f) / render::GlyphCells::kPhases;
    const render::GlyphPicture* glyph = S().glyphs.Picture(ch, style, em, phase);
    if (!glyph || glyph->image.empty()) return nullptr;
    // y grows upward: the box's bottom is the descender's line.
    const float baseline = std::round(y0 + metrics.descender() * em);
    const float left = column + static_cast<float>(glyph->left);
    const float bottom = baseline + static_cast<float>(glyph->top - glyph->image.height);
    const float sx = static_cast<float>(glyph->image.width) / w;
    const float sy = static_cast<float>(glyph->image.height) / h;
    for (RasterVertex& p : v) {
      p.x = left + (p.x - x0) * sx;
      p.y = bottom + (p.y - y0) * sy;
    }
    return &glyph->image;
  }

  // A RectMask2D's rect is in canvas (world) space; on screen it becomes its pixel box.
  static void ClipToRect(RasterClip& clip, const Rect& rect, float z, const View& view) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Vector3 corners[4] = {{rect.xMin(), rect.yMin(), z},
                                {rect.xMin(), rect.yMax(), z},
                                {rect.xMax(), rect.yMax(), z},
                                {rect.xMax(), rect.yMin(), z}};
    for (const Vector3& c : corners) {
      RasterVertex p;
      if (!view.Project(c, p)) return;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
    // Pixels whose centres lie inside the rect.
    const auto edge = [](float v) {
      return static_cast<int>(std::ceil(std::clamp(v, -1.0f, 1e8f) - 0.5f));
    };
    clip.x0 = std::max(clip.x0, edge(x0));
    clip.y0 = std::max(clip.y0, edge(y0));
    clip.x1 = std::min(clip.x1, edge(x1));
    clip.y1 = std::min(clip.y1, edge(y1));
  }

  Raster& raster_;
  std::vector<Renderer*> renderers_;
  std::vector<Canvas*> canvases_;
  std::vector<View> views_;  // the canvases' views
  std::vector<UiStep> ui_;   // the graphics to draw
  bool whole_ = true;        // the frame is drawn whole, else only inside box_
  Box box_{0, 0, 0, 0};
  std::map<int, std::unique_ptr<Coverage>> coverage_;
  std::vector<std::uint8_t> covered_;  // rows a later sprite covers with opaque pixels
  struct AskedCover {
    size_t index;
    RasterVertex v[4];
    const RgbaImage* texture;
  };
  std::vector<AskedCover> asked_;  // the sprites that may cover rows, from the last
};

void RunPending() {
  State& s = S();
  if (s.pending.empty()) return;
  std::vector<std::string> names;
  names.swap(s.pending);
  std::string error;
  const std::string png = ScreenCapture::EncodeFrame(&error);
  for (const std::string& name : names) {
    std::string write_error = error;
    if (png.empty() || !WriteFileAtomic(name, png, &write_error)) {
      Debug::LogError("Screenshot " + name + " not written: " + write_error);
    }
  }
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& filename) {
  State& s = S();
  if (filename.empty()) {
    Debug::LogError("ScreenCapture.CaptureScreenshot: no file name");
    return;
  }
  s.pending.push_back(filename);
  if (!s.phase)
    s.phase = FramePhases::Add(FramePoint::EndOfFrame, 0, "render.screenshot", RunPending);
}

std::vector<std::string> ScreenCapture::pendingScreenshots() {
  return S().pending;
}

double ScreenCapture::ContrastRatio(const Color& a, const Color& b) {
  // Relative luminance of sRGB colours, and (lighter + 0.05) / (darker + 0.05).
  auto linear = [](float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto luminance = [&](const Color& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

size_t ScreenCapture::keptWorldItems() {
  return S().kept.used;
}

size_t ScreenCapture::redrawnPixels() {
  return S().kept.redrawn_pixels;
}

void ScreenCapture::ForgetKeptLayers() {
  S().kept.Forget();
}

const std::vector<ScreenCapture::TextReport>& ScreenCapture::lastTexts() {
  return S().texts;
}

std::vector<ScreenCapture::TextOverlap> ScreenCapture::TextsOverTexts(int minPixels) {
  const auto& texts = S().texts;
  const Raster& frame = S().raster;
  const auto inside = [](const TextReport& box, int x, int y) {
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
  };
  const auto child = [](const std::string& a, const std::string& b) {
    return b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/';
  };
  // Ink of `t` inside `other`'s box that the finished frame still shows as `t` drew it (where
  // the other's glyphs lie too, the colour tells nothing).
  const auto showing = [&](const TextReport& t, const TextReport& other) {
    std::vector<std::uint32_t> others;
    others.reserve(other.ink.size());
    for (const auto& ink : other.ink) others.push_back(ink.first);
    std::sort(others.begin(), others.end());
    int n = 0;
    for (const auto& [at, colour] : t.ink) {
      const int x = static_cast<int>(at % 65536u), y = static_cast<int>(at / 65536u);
      if (!inside(other, x, y) || x >= frame.width() || y >= frame.height()) continue;
      if (std::binary_search(others.begin(), others.end(), at)) continue;
      const Color now = frame.PixelAt(x, y);
      const auto near = [](float v, std::uint32_t c) { return std::fabs(v * 255.0f - static_cast<float>(c & 255u)) <= 3.0f; };
      if (near(now.r, colour >> 24) && near(now.g, colour >> 16) && near(now.b, colour >> 8)) ++n;
    }
    return n;
  };
  std::vector<TextOverlap> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const TextReport& a = texts[i];
      const TextReport& b = texts[j];
      if (a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) continue;
      // One text drawn twice (its object through two views) is no text over another, nor is a
      // text faded out (its glyphs barely apart from what lies under them).
      if (a.path == b.path || child(a.path, b.path) || child(b.path, a.path)) continue;
      if (a.contrast < 1.5 || b.contrast < 1.5) continue;
      const int shown = std::min(showing(a, b), showing(b, a));
      if (shown >= minPixels) out.push_back({a.path, b.path, a.text, b.text, shown});
    }
  }
  return out;
}

const std::vector<ScreenCapture::GraphicReport>& ScreenCapture::lastGraphics() {
  return S().graphics;
}

render::RgbaImage ScreenCapture::RenderFrame() {
  render::RgbaImage out;
  RenderFrame(out);
  return out;
}

namespace {

// The frame drawn into the kept raster; false for a screen without pixels.
bool DrawFrame() {
  // The last frame's texts stand for those this one does not draw again.
  S().kept.last_texts.swap(S().texts);
  S().texts.clear();
  S().graphics.clear();
  FrameDrawer drawer(Screen::width(), Screen::height());
  return drawer.Draw();
}

}  // namespace

void ScreenCapture::RenderFrame(render::RgbaImage& out) {
  if (DrawFrame()) {
    S().raster.ToImageChanged(S().picture);
    out = S().picture;  // a copy into the caller's storage, not a conversion
  } else {
    out = {};
  }
}

bool ScreenCapture::RenderFrame(std::uint8_t* rows, std::size_t pitch, PixelOrder order) {
  if (!rows || !DrawFrame()) return false;
  S().raster.ToRows(rows, pitch, order == PixelOrder::kBgra);
  return true;
}

std::string ScreenCapture::EncodeFrame(std::string* error) {
  const RgbaImage image = RenderFrame();
  if (image.empty()) {
    if (error) *error = "the screen has no pixels";
    return {};
  }
  return render::EncodePng(image, false, error);
}

bool ScreenCapture::WriteScreenshot(const std::string& filename, std::string* error) {
  const std::string png = EncodeFrame(error);
  if (png.empty()) return false;
  return WriteFileAtomic(filename, png, error);
}

void ScreenCapture::SetFontFolder(std::string folder) {
  S().glyphs.SetFontFolder(std::move(folder));
  // Texts draw from other glyphs: nothing drawn before stands.
  S().kept.Forget();
}

std::string ScreenCapture::fontFolder() {
  return S().glyphs.fontFolder();
}

}  // namespace engine
