#include "device/device_condition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "device/device_fixture.h"
#include "device/device_profile.h"

namespace riposte {
namespace {

using engine::LogType;

class DeviceConditionTest : public testing::DeviceTest {
 protected:
  static DeviceCondition Plain(const std::string& xml) { return DeviceCondition(Node(xml)); }
  static pugi::xml_node Node(const std::string& xml) {
    docs_.push_back(Xml("<r>" + xml + "</r>"));
    return docs_.back()->first_child().first_child();
  }
  static inline std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

TEST_F(DeviceConditionTest, Comparisons) {
  struct Case {
    int32_t op;
    float value;
    bool holds;
  };
  const Case cases[] = {
      {DeviceCondition::kEqual, 4.0f, true},
      {DeviceCondition::kGreater, 4.0f, false},
      {DeviceCondition::kGreaterOrEqual, 4.0f, true},
      {DeviceCondition::kLess, 4.0f, false},
      {DeviceCondition::kLessOrEqual, 4.0f, true},
      {DeviceCondition::kNone, 4.0f, true},
      {DeviceCondition::kEqual, 4.000005f, true},
      {DeviceCondition::kGreater, 4.000005f, false},
      {DeviceCondition::kGreater, 4.1f, true},
      {DeviceCondition::kLess, 3.9f, true},
      {99, 1000.0f, true},
  };
  for (const auto& c : cases) {
    DeviceCondition d;
    d.set_op(c.op);
    d.set_value(c.value);
    d.set_threshold(4.0f);
    EXPECT_EQ(d.Evaluate(), c.holds) << c.op << " " << c.value;
    d.set_expected(false);
    EXPECT_EQ(d.Evaluate(), !c.holds) << c.op << " " << c.value << " expected false";
  }
  DeviceCondition nan;
  nan.set_value(std::nanf(""));
  for (int32_t op = 1; op <= 5; ++op) {
    nan.set_op(op);
    EXPECT_FALSE(nan.Evaluate()) << op;
  }
}

TEST_F(DeviceConditionTest, PlainConditionsCompareZeroWithZero) {
  EXPECT_TRUE(Plain("<Equal/>").Evaluate());
  EXPECT_TRUE(Plain("<GreaterOrEqual/>").Evaluate());
  EXPECT_TRUE(Plain("<LessOrEqual/>").Evaluate());
  EXPECT_FALSE(Plain("<Greater/>").Evaluate());
  EXPECT_FALSE(Plain("<Less/>").Evaluate());
  EXPECT_TRUE(Plain("<Unknown/>").Evaluate());
  EXPECT_FALSE(Plain(R"(<Unknown expected="false"/>)").Evaluate());
  EXPECT_FALSE(Plain(R"(<Equal expected="0"/>)").Evaluate());
  EXPECT_TRUE(Plain(R"(<Equal expected="False"/>)").Evaluate());  // exact texts only
  EXPECT_TRUE(Plain(R"(<Less expected="false"/>)").Evaluate());
  EXPECT_THROW(DeviceCondition(Node("<!-- c -->")), std::invalid_argument);
}

TEST_F(DeviceConditionTest, MetricsReadTheDeviceRecord) {
  auto& d = BuildConfig::Device();
  d.MemoryBytes = int64_t{1024} * 1048576;  // 1 GiB
  d.FreeMemoryEstimate = 1536 * 1024 + 1023;
  d.ProcessorCount = 6;
  DeviceMetricCondition memory(Node(R"(<GreaterOrEqual metric="memory" threshold="1048576"/>)"));
  EXPECT_EQ(memory.value(), 1048576.0f);
  EXPECT_TRUE(memory.Evaluate());
  DeviceMetricCondition free(Node(R"(<Equal metric="freeMemory" threshold="1536"/>)"));
  EXPECT_EQ(free.value(), 1536.0f);  // integer division by 1024
  EXPECT_TRUE(free.Evaluate());
  DeviceMetricCondition cores(Node(R"(<Less metric="processors" threshold="4"/>)"));
  EXPECT_FALSE(cores.Evaluate());
  EXPECT_EQ(log().size(), 0u);
}

TEST_F(DeviceConditionTest, BadMetricsAreReportedOnlyWithTheDebugLog) {
  DeviceMetricCondition quiet(Node(R"(<Equal metric="disk" threshold="1"/>)"));
  EXPECT_EQ(quiet.metric(), 0);
  EXPECT_EQ(log().Count(LogType::Error), 0u);

  DebugLog::SetEnabled(true);
  DeviceMetricCondition unknown(Node(R"(<Equal metric="disk" threshold="1"/>)"));
  EXPECT_EQ(log().Count(LogType::Error), 2u);  // the metric, then the missing value
  EXPECT_EQ(unknown.value(), 0.0f);
  log().Clear();
  DeviceMetricCondition missing(Node(R"(<Equal threshold="1"/>)"));
  EXPECT_EQ(log().Count(LogType::Error), 2u);
  EXPECT_ANY_THROW(DeviceMetricCondition(Node(R"(<Equal metric="memory" threshold="x"/>)")));
  EXPECT_ANY_THROW(DeviceMetricCondition(Node(R"(<Equal metric="memory"/>)")));
}

TEST_F(DeviceConditionTest, Profiles) {
  DeviceProfile empty(Node(R"(<Entry name="any"/>)"));
  EXPECT_EQ(empty.Name(), "any");
  EXPECT_TRUE(empty.Matches());
  DeviceProfile some(Node(R"(<Entry name="two"><Equal/><Less/><Equal/></Entry>)"));
  EXPECT_EQ(some.conditions().size(), 3u);
  EXPECT_FALSE(some.Matches());
  DeviceProfile unnamed(Node(R"(<Entry other="1"><Equal/></Entry>)"));
  EXPECT_EQ(unnamed.Name(), "");
  DeviceProfile comment(Node("<!-- a comment -->"));
  EXPECT_FALSE(comment.Name().has_value());
  EXPECT_TRUE(comment.Matches());
  DeviceProfile mixed(Node(R"(<Entry name="x">text<!-- note --><Equal/></Entry>)"));
  EXPECT_EQ(mixed.conditions().size(), 1u);
}

}  // namespace
}  // namespace riposte
