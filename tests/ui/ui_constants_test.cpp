// The shared colours and the content records' key, and the vertex record of a generated list.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/secrets_file.h"
#include "ui/text/vertex_record.h"
#include "ui/ui_constants.h"
#include "ui/internal/ui_event_utils.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

// The address check shows two separate objects, the value check that they hold the same colour.
// Channels are stored as fractions, so 155 becomes 155 / 255, about 0.608.
TEST(UiConstantsTest, ColoursAreOwnFieldsOfTheirChannelsOver255) {
  EXPECT_NE(&UiConstants::DarkRed, &UiConstants::DarkRedAlt);
  EXPECT_EQ(UiConstants::DarkRed, UiConstants::DarkRedAlt);
  EXPECT_FLOAT_EQ(UiConstants::DarkRed.r, 155.0f / 255.0f);
  EXPECT_FLOAT_EQ(UiConstants::TanShade.a, 180.0f / 255.0f);
  EXPECT_FLOAT_EQ(UiConstants::BrownShade.a, 180.0f / 255.0f);
  EXPECT_FLOAT_EQ(UiConstants::Blue.a, 1.0f);
  EXPECT_FLOAT_EQ(UiConstants::Coral.a, 1.0f);
  EXPECT_FLOAT_EQ(UiConstants::Coral.g, 108.0f / 255.0f);
  EXPECT_EQ(UiPalette::TextColor(), UiConstants::TextBrown);
  EXPECT_EQ(UiPalette::GradeSprites().size(), 5u);
  EXPECT_EQ(UiConstants::ImageSize.x, 660.0f);
}

TEST(UiConstantsTest, TheContentRecordKeyComesFromTheSecretsFile) {
  // The reset comes first so that the comparison is made with the default key and not with one set
  // earlier in the same process.
  UiContentKeys::ResetToDefaults();
  EXPECT_EQ(UiConstants::ContentKey().size(), 32u);
  EXPECT_EQ(UiConstants::ContentIv().size(), 16u);
  EXPECT_EQ(UiConstants::ContentKey(), SecretsFile::Bytes("content_record_key"));
  EXPECT_EQ(UiConstants::ContentIv(), SecretsFile::Bytes("content_record_iv"));
}

TEST(VertexRecordTest, TheListConstructorCopiesTheIndexedVertexAndDefaultsOutside) {
  std::vector<engine::UIVertex> list(3);
  list[1].position = engine::Vector3(4.0f, 5.0f, 6.0f);
  list[1].color = engine::Color32{1, 2, 3, 4};
  list[1].uv2 = engine::Vector4(7.0f, 8.0f, 9.0f, 10.0f);
  const VertexRecord copied(list, 1);
  EXPECT_EQ(copied.position, list[1].position);
  EXPECT_EQ(copied.color.b, 3);
  EXPECT_EQ(copied.uv2, list[1].uv2);
  // The list has indexes 0 to 2, so -1 and 3 lie just outside its two ends. Both give a default
  // record instead of reading past the list.
  for (int index : {-1, 3}) {
    const VertexRecord outside(list, index);
    EXPECT_EQ(outside.position, engine::Vector3::zero()) << index;
    // The default colour is opaque: its alpha is 255, not 0.
    EXPECT_EQ(outside.color.a, 255) << index;
  }
}

// State 0 mutes the persistent listeners and state 2 is RuntimeOnly, which lets them run again. A
// listener added with AddListener has no such state and is called both times.
TEST(UiEventUtilsTest, EveryConfiguredHandlerIsMutedAndGivenBackButRuntimeOnesStay) {
  engine::UnityEvent<> click;
  UiEventUtils::SetAllListenersState(click, 0);  // nothing configured: nothing to do
  int configured = 0, added = 0;
  click.AddPersistentListener([&] { ++configured; }, "OnClick");
  click.AddPersistentListener([&] { ++configured; }, "OnOther");
  click.AddListener([&] { ++added; });
  UiEventUtils::SetAllListenersState(click, 0);
  click.Invoke();
  EXPECT_EQ(configured, 0);
  EXPECT_EQ(added, 1);
  UiEventUtils::SetAllListenersState(click, 2);
  click.Invoke();
  // The muted Invoke added nothing, so the 2 comes from both configured handlers running once each
  // in the second Invoke.
  EXPECT_EQ(configured, 2);
  EXPECT_EQ(click.GetPersistentListenerState(1), engine::UnityEventCallState::RuntimeOnly);
}

}  // namespace
}  // namespace riposte
