/*
 * Checks how template text expands against a data object: typed results, the shared builder and
 * context, and text in braces. The fixture installs a context factory, so variables resolve
 * through WalletContext from the wallet that Data() wraps. The template cache and the counter of
 * non-empty SetData calls are static and outlive a test, so the cache is cleared around every test
 * and the counter is zeroed just before it is used.
 */
#include "core/util/template_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/util/name_map.h"

namespace riposte {
namespace {

struct Wallet {
  std::map<std::string, std::string> values;
};

// Reads variables from the data object, as the UI framework's context does.
class WalletContext : public TemplateContextBase {
 public:
  // Static because the factory makes the contexts and a test holds no pointer to the one in use.
  static inline int sets_with_data = 0;
  void SetData(TemplateData data) override {
    // Empty data is how a context lets go of its object, so counting it would hide how often real
    // data was given.
    if (!data.empty()) ++sets_with_data;
    TemplateContextBase::SetData(data);
  }
  void OnVariable(TemplateResolveArgs& a) override {
    const Wallet* wallet = data().As<Wallet>();
    // With empty data the cast yields null, and the variable's text stays as it came in.
    if (!wallet) return;
    // The keys keep their leading underscore, so "_gold" is looked up as written in the template.
    const auto it = wallet->values.find(std::string(a.variable));
    if (it != wallet->values.end()) a.value.text = it->second;
  }
};

class TemplateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextTemplate::ClearCache();
    TemplateText::SetContextFactory([] { return std::make_unique<WalletContext>(); });
    wallet_.values = {{"_gold", "12"}, {"_name", "Ada"}, {"_frac", "0.9"}, {"_neg", "-1.5"}};
  }
  void TearDown() override {
    TextTemplate::ClearCache();
  }
  TemplateData Data() const { return TemplateData::Of(&wallet_); }

  Wallet wallet_;
};

TEST_F(TemplateTextTest, TypedResults) {
  EXPECT_EQ(TemplateText::ExpandToDouble(Data(), "_gold+3"), 15);
  EXPECT_EQ(TemplateText::ExpandToText(Data(), "_gold+3"), "");  // numbers carry no text
  EXPECT_EQ(TemplateText::ExpandToString(Data(), "_gold+3"), "15");
  EXPECT_EQ(TemplateText::ExpandToString(Data(), "Hi _name"), "Hi Ada");
  struct {
    const char* source;
    int32_t as_int;
    // Conversion cuts toward zero: 0.9 becomes 0 and -1.5 becomes -1, not -2. IsPositive is false
    // for 0.9 too, although the number itself is above zero.
    bool positive;
  } cases[] = {{"_frac", 0, false}, {"_neg", -1, false}, {"_gold", 12, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(TemplateText::ExpandToInt(Data(), c.source), c.as_int) << c.source;
    EXPECT_EQ(TemplateText::IsPositive(Data(), c.source), c.positive) << c.source;
  }
  EXPECT_EQ(TemplateText::ExpandToLong(Data(), "_neg"), -1);
  EXPECT_FLOAT_EQ(TemplateText::ExpandToFloat(Data(), "_frac"), 0.9f);
  // 1e12 is past the int32 maximum of 2147483647; the result is the lowest value, not the nearest
  // one.
  EXPECT_EQ(TruncateToInt32(1e12), INT32_MIN);
}

TEST_F(TemplateTextTest, SharedContextHoldsNoDataAfterwards) {
  TextBuilder& b = TemplateText::Expand(Data(), "_gold");
  EXPECT_EQ(&b, &TemplateText::Expand(Data(), "_gold"));  // one shared builder
  EXPECT_TRUE(TemplateText::SharedContext().data().empty());
  EXPECT_EQ(TemplateText::SharedContext().data().As<Wallet>(), nullptr);
}

TEST_F(TemplateTextTest, ExpandBraces) {
  EXPECT_EQ(TextUtils::ExpandBraces("no braces", Data()), "no braces");
  EXPECT_EQ(TextUtils::ExpandBraces("open { only", Data()), "open { only");
  EXPECT_EQ(TextUtils::ExpandBraces("You have {_gold} gold, {} {_name}", Data()),
            "You have {12} gold, {} {Ada}");
  // The first occurrence of the inner text is the one replaced, even outside the braces.
  EXPECT_EQ(TextUtils::ExpandBraces("_gold is {_gold}", Data()), "12 is {_gold}");
  // A fresh context of its own: the shared one never sees the data.
  WalletContext::sets_with_data = 0;
  TextUtils::ExpandBraces("{_gold}", Data());
  // One braced variable costs exactly one handover of data.
  EXPECT_EQ(WalletContext::sets_with_data, 1);
  EXPECT_TRUE(TemplateText::SharedContext().data().empty());
}

}  // namespace
}  // namespace riposte
