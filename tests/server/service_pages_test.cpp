// The back office's form page: what a posted form reads as and whether its signature holds.
#include "server/service_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace riposte::game_server {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(ServicePagesTest, FormsReadTheirEscapesAndRefuseBrokenOnes) {
  struct Case {
    const char* body;
    bool ok;
    Fields fields;
  };
  // A bare plus reads as a space while %2b reads as a real plus, so "c=%41%2b" gives "A+". A name
  // without an equals sign is a field with an empty value. The refused bodies cover an escape cut
  // short, one with digits that are not hexadecimal, and one inside a name.
  const Case cases[] = {
      {"", true, {}},
      {"a=1&b=x+y&c=%41%2b", true, {{"a", "1"}, {"b", "x y"}, {"c", "A+"}}},
      {"flag&empty=", true, {{"flag", ""}, {"empty", ""}}},
      {"a=%4", false, {}},
      {"a=%zz", false, {}},
      {"%=1", false, {}},
  };
  for (const Case& c : cases) {
    Fields fields;
    EXPECT_EQ(ServicePages::ParseForm(c.body, fields), c.ok) << c.body;
    if (c.ok) EXPECT_EQ(fields, c.fields) << c.body;
  }
  std::string many;
  // The loop's <= writes one field more than kMaxFields, the smallest count past the limit.
  for (std::size_t i = 0; i <= ServicePages::kMaxFields; ++i) many += "f=1&";
  Fields fields;
  EXPECT_FALSE(ServicePages::ParseForm(many, fields));
}

TEST(ServicePagesTest, TheSignatureIsOverTheSortedFieldsAndTheSalt) {
  // MD5 of "a=1b=2salt", whatever the order the fields came in and without the signature.
  const std::string expected = "c2e4391ebe3288c7287c306fa0699c3a";
  EXPECT_EQ(ServicePages::Signature({{"b", "2"}, {"a", "1"}}, "salt"), expected);
  EXPECT_EQ(ServicePages::Signature({{"a", "1"}, {"sig", "x"}, {"b", "2"}}, "salt"), expected);

  ServiceForm form;
  EXPECT_EQ(ServicePages::AnswerForm("b=2&a=1&sig=" + expected, "salt", form), "{\"status\":\"ok\"}");
  EXPECT_TRUE(form.signature_ok);
  // The same form object is passed again, so this also shows that a failed check clears the
  // signature_ok left by the earlier success.
  EXPECT_EQ(ServicePages::AnswerForm("b=2&a=1&sig=" + expected, "pepper", form),
            "{\"status\":\"badSignature\"}");
  EXPECT_FALSE(form.signature_ok);
  EXPECT_EQ(ServicePages::AnswerForm("b=2&a=1", "salt", form), "{\"status\":\"badSignature\"}");
  // The letter g is no hexadecimal digit, so the body cannot be read and is answered as a bad form
  // rather than a bad signature.
  EXPECT_EQ(ServicePages::AnswerForm("a=%g0", "salt", form), "{\"status\":\"badForm\"}");
}

TEST(ServicePagesTest, OnlyASignedStartFormGetsTheStartReply) {
  const std::string reply = "{\"status\":\"ok\",\"data\":{\"upload\":\"1\"}}";
  // Values are written without escaping, so this suits only plain ones. For action=start and id=1
  // the body is "action=start&id=1&sig=" and the signature, which is taken over
  // "action=startid=1salt".
  const auto signedBody = [](const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) body += name + "=" + value + "&";
    return body + "sig=" + ServicePages::Signature(fields, "salt");
  };
  ServiceForm form;
  EXPECT_EQ(ServicePages::AnswerForm(signedBody({{"action", "start"}, {"id", "1"}}), "salt", form, ServicePages::kConfirmedStatus, reply), reply);
  EXPECT_EQ(ServicePages::AnswerForm(signedBody({{"action", "start"}}), "salt", form), "{\"status\":\"ok\"}")
      << "no scripted reply: the plain ok";
  // The reply is offered here too, but the action is not start, so the plain ok comes back.
  EXPECT_EQ(ServicePages::AnswerForm(signedBody({{"action", "purchase"}}), "salt", form, ServicePages::kConfirmedStatus, reply), "{\"status\":\"ok\"}");
  EXPECT_EQ(ServicePages::AnswerForm(signedBody({{"action", "start"}}), "pepper", form, ServicePages::kConfirmedStatus, reply),
            "{\"status\":\"badSignature\"}");
}

// A signed chunk takes the status it is given; an unsigned one or another form does not.
TEST(ServicePagesTest, AChunkIsAnsweredWithItsGivenStatusOnlyWhenSigned) {
  const Fields chunk = {{"kind", "journal"}, {"text", "{}\n"}};
  // The signature is taken over the decoded text, a pair of braces and a newline, while the body
  // carries it as %7B%7D%0A; the two match only if the fields are decoded before the check.
  const std::string signature = ServicePages::Signature(chunk, "salt");
  const std::string body = "kind=journal&text=%7B%7D%0A&sig=" + signature;
  ServiceForm form;
  EXPECT_EQ(ServicePages::AnswerForm(body, "salt", form, "refused"), "{\"status\":\"refused\"}");
  EXPECT_TRUE(form.chunk);
  EXPECT_EQ(form.status, "refused");
  // Even with a given status of ok, a wrong salt yields badSignature.
  EXPECT_EQ(ServicePages::AnswerForm(body, "pepper", form, "ok"), "{\"status\":\"badSignature\"}");
  const std::string other = "b=2&a=1&sig=" + ServicePages::Signature({{"a", "1"}, {"b", "2"}}, "salt");
  EXPECT_EQ(ServicePages::AnswerForm(other, "salt", form, "refused"), "{\"status\":\"ok\"}");
  // The form still held the chunk flag from the first answer, so reading another form has to reset
  // it.
  EXPECT_FALSE(form.chunk);
}

}  // namespace
}  // namespace riposte::game_server
