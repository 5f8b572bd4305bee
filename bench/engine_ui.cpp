// Costs of the UI layer that windows and lists pay: a layout rebuild of a long list and the
// generation of a long rich text. Each sits beside a floor: placing the same rects by hand,
// and walking the same text's code points.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/engine/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text_generator.h"

namespace {

using namespace engine;

// Two pairs of work run on the same input: a vertical list laid out by the engine or by hand, and
// a rich text generated or merely decoded. MakeList resets the engine and builds the list, so its
// callers reset only at the end. The hand placement repeats the list's width, padding, spacing and
// cell heights as literals, so a change to one must be made in the other.
Ref<RectTransform> MakeList(int cells) {
  EngineHost::ResetForTests();
  Screen::SetResolution(1024, 768, true);
  auto canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto list_go = GameObject::CreateWith<RectTransform>("List", canvas->transform());
  auto list = RefCast<RectTransform>(list_go->transform());
  list->set_sizeDelta({400, 600});
  auto group = list_go->AddComponent<VerticalLayoutGroup>();
  group->set_spacing(4);
  group->set_padding(RectOffset(8, 8, 8, 8));
  // Keeps cells at their preferred heights instead of stretching them to fill the list, which the
  // hand placement counts on.
  group->set_childForceExpandHeight(false);
  for (int i = 0; i < cells; ++i) {
    auto cell = GameObject::CreateWith<RectTransform>("Cell", list);
    auto le = cell->AddComponent<LayoutElement>();
    // Heights cycle through 40, 50 and 60: cell 4 gets 40 + 1 * 10 = 50.
    le->set_preferredHeight(static_cast<float>(40 + i % 3 * 10));
  }
  return list;
}

void BM_LayoutRebuildVerticalList(benchmark::State& state) {
  auto list = MakeList(static_cast<int>(state.range(0)));
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_LayoutRebuildVerticalList)->Arg(200);

// The floor: the same rect writes without the layout passes.
void BM_PlaceRectsByHand(benchmark::State& state) {
  auto list = MakeList(static_cast<int>(state.range(0)));
  float shift = 0.0f;
  for (auto _ : state) {
    // Starts at the top padding of 8, or at 9 on every other pass.
    float y = 8.0f + shift;
    shift = shift == 0.0f ? 1.0f : 0.0f;  // every pass really moves the rects
    for (int i = 0; i < list->childCount(); ++i) {
      // The unchecked cast holds because MakeList creates each child with a RectTransform.
      auto* rt = static_cast<RectTransform*>(list->child_at(i));
      // 384 is the list's width of 400 less the padding of 8 on both sides.
      rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 8, 384);
      const float h = static_cast<float>(40 + i % 3 * 10);
      rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, h);
      // Adds the spacing of 4, so on an unshifted pass the first cells start at 8, 52, 106 and
      // 170.
      y += h + 4;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_PlaceRectsByHand)->Arg(200);

// Repeats the pieces until there are enough code points, then cuts at the byte offset of the
// wanted length. Tags count towards it and the cut may split one: a round of pieces is 116 long,
// so 500 is four rounds plus 36, and the text ends in an unfinished "<color=#ffcc00".
std::string RichText(size_t length) {
  const std::string pieces[] = {"<b>Victory</b> ", "earned ", "<color=#ffcc00>250 gold</color> ", "and ",
                                "<size=18>3</size> gems; ", "next fight in ", "<i>two</i> minutes.\n"};
  std::string out;
  for (size_t i = 0; unicode::Length(out) < length; ++i) out += pieces[i % 7];
  return out.substr(0, unicode::ByteOffset(out, length));
}

void BM_GenerateRichText(benchmark::State& state) {
  EngineHost::ResetForTests();
  const std::string text = RichText(static_cast<size_t>(state.range(0)));
  TextGenerationSettings s;
  s.font = Object::New<Font>("Stand-in", 14);
  s.fontSize = 14;
  // The width equals the list's; the height of 2000 leaves ample room for 500 characters at size
  // 14.
  s.generationExtents = {400, 2000};
  TextGenerator g;
  for (auto _ : state) {
    g.Invalidate();  // no reuse of the cached result
    benchmark::DoNotOptimize(g.Populate(text, s));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_GenerateRichText)->Arg(500);

// The same with best fit from 40 down.
void BM_GenerateRichTextBestFit(benchmark::State& state) {
  EngineHost::ResetForTests();
  const std::string text = RichText(static_cast<size_t>(state.range(0)));
  TextGenerationSettings s;
  s.font = Object::New<Font>("Stand-in", 14);
  s.fontSize = 14;
  // The height is 300 here against 2000 above, so the box can limit which size between 8 and 40
  // fits.
  s.generationExtents = {400, 300};
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 8;
  s.resizeTextMaxSize = 40;
  TextGenerator g;
  for (auto _ : state) {
    // Text and settings are the same on each pass, so without this the cached result could be
    // reused and the size search skipped.
    g.Invalidate();
    benchmark::DoNotOptimize(g.Populate(text, s));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_GenerateRichTextBestFit)->Arg(500);

// The floor: decoding the text and looking up each advance.
void BM_WalkTextCodePoints(benchmark::State& state) {
  const std::string text = RichText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    int sum = 0;
    for (size_t i = 0; i < text.size();) {
      // DecodeAt reports through len how many bytes the code point took; the loop steps by that,
      // not by one byte.
      size_t len = 1;
      sum += Font::Advance(unicode::DecodeAt(text, i, &len), 14, FontStyle::Normal);
      i += len;
    }
    // Keeps the sum observable, so the compiler cannot drop the walk as unused work.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkTextCodePoints)->Arg(500);

}  // namespace
