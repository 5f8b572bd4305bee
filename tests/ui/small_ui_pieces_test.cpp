/*
 * Checks small UI helpers: a label that steps through texts, a setter of skew angles, and records
 * passed as arguments. The tests are independent and build objects on the fixture's canvas where
 * they need them. Missing targets are covered beside the normal cases: no label, an index past the
 * list and an empty callback each do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/internal/images/resolution_value_setter.h"
#include "ui/internal/text/cycling_text.h"
#include "ui/windows/window_args.h"

namespace riposte {
namespace {

class SmallUiPiecesTest : public engine::testing::UiTest {};

TEST_F(SmallUiPiecesTest, CyclingTextWrapsToTheFirstText) {
  auto object = MakeRect("Cycle", canvasRect())->gameObject();
  auto cycling = object->AddComponent<CyclingText>();
  cycling->Next();  // no label: nothing
  // The position must not move without a label, or the later sequence would start at the second
  // text.
  EXPECT_EQ(cycling->next, 0);
  cycling->label = object->AddComponent<LabelAlias>();
  cycling->texts = {"one", "two", "three"};
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    cycling->Next();
    shown.push_back(cycling->label->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "one", "two"}));
}

TEST_F(SmallUiPiecesTest, TheValueSetterReachesOneIndexOrEveryImageOfAnId) {
  auto object = MakeRect("Setter", canvasRect())->gameObject();
  auto setter = object->AddComponent<ResolutionValueSetter>();
  for (int i = 0; i < 3; ++i) {
    setter->components.push_back(MakeRect("Image" + std::to_string(i), canvasRect())
                                     ->gameObject()
                                     ->AddComponent<SkewedResolutionImage>());
  }
  // single points at the same image as components[0], so SetSingle shows up there, and the last
  // check can prove that SetWhere left it at 5.
  setter->single = setter->components[0];
  setter->SetSingle(5.0f);
  EXPECT_FLOAT_EQ(setter->components[0]->SkewAngle(), 5.0f);
  setter->SetAt(2, 7.0f);
  setter->SetAt(3, 9.0f);  // past the list: nothing
  EXPECT_FLOAT_EQ(setter->components[2]->SkewAngle(), 7.0f);
  setter->SetWhere(setter->components[1]->GetInstanceID(), 11.0f);
  EXPECT_FLOAT_EQ(setter->components[1]->SkewAngle(), 11.0f);
  EXPECT_FLOAT_EQ(setter->components[0]->SkewAngle(), 5.0f);
}

TEST_F(SmallUiPiecesTest, ArgumentRecordsAndTheCallbackHolder) {
  int runs = 0;
  CallbackHolder holder{[&] { ++runs; }};
  holder.Run();
  // An empty holder must run quietly, although invoking an empty std::function throws.
  CallbackHolder{}.Run();
  EXPECT_EQ(runs, 1);
  const ObjectIntsTextArgs args{std::string("target"), 2, 3, "text"};
  EXPECT_EQ(args.value1 + args.value2, 5);
  EXPECT_EQ(IntArgs{}.value, 0);
  EXPECT_EQ(IntPairArgs{}.value, 0);
}

}  // namespace
}  // namespace riposte
