/*
 * Checks how request fields are gathered, signed and sent, and how replies are read back. Sign
 * sorts the message's own fields by name, joins them as name=value with nothing between, appends
 * the secret and takes the lower-case MD5 hex of that. Serialize yields the form with the
 * signature last, after any files, whose bytes the digest does not cover. The secret is shared by
 * all messages, so a test that changes it must put it back. The last test posts a form to a local
 * server and recomputes the signature from what arrived.
 */
#include "foundation/json/json_message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/crypto/digest.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/json/json.h"
#include "foundation/secret_settings.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"
#include "platform/web/www.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace riposte {
namespace {

// Saves the shared secret before each test and restores it afterwards, so the signing tests can
// set their own without affecting later ones.
class JsonMessageTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = JsonMessage::Secret(); }
  void TearDown() override { JsonMessage::SetSecret(saved_); }
  std::string saved_;
};

std::string FormText(const engine::WWWForm& form) {
  std::vector<uint8_t> data = form.data();
  return std::string(data.begin(), data.end());
}

TEST_F(JsonMessageTest, IdFieldComesFirstAndDiffers) {
  JsonMessage a, b;
  ASSERT_EQ(a.fields().size(), 1u);
  EXPECT_EQ(a.fields()[0].first, JsonMessage::kIdField);
  EXPECT_NE(a.fields()[0].second, b.fields()[0].second);
  int64_t id = -1;
  // Parsed as 64 bits, so that an id past the 32-bit range would fail on the bound below and not
  // in the parse.
  ASSERT_TRUE(engine::TryParseInt64(a.fields()[0].second, engine::NumberStyles::Integer, id));
  EXPECT_GE(id, 0);
  EXPECT_LE(id, 2147483646);
  // This holds in any test order because TearDown undoes the secrets set by other tests.
  EXPECT_EQ(JsonMessage::Secret(), SecretSettings::Defaults().request_secret);
}

TEST_F(JsonMessageTest, SortedFieldsAndSignature) {
  JsonMessage::SetSecret("s3cret");
  JsonMessage m;
  // Read before signing: Sign sorts the fields, and the id is then no longer at index 0.
  const std::string id = m.fields()[0].second;
  m.Set("b", 2);
  m.Set("a", "x y");
  m.Set("c", 0.5);
  m.Set("d", true);
  // Before Sign the fields keep the order they were set in, and a bool is written as True.
  EXPECT_EQ(m.ToString(), "rid=" + id + "b=2a=x yc=0.5d=True");

  JsonMessage::SignedForm signed_form = m.Sign();
  std::vector<std::string> names;
  for (const auto& f : signed_form.fields) names.push_back(f.first);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "rid"}));
  // The digest takes the raw value "x y", while the form body below carries x+y, so a receiver has
  // to decode the form before it checks the signature.
  const std::string expected = Digest::Md5HexLower("a=x yb=2c=0.5d=Truerid=" + id + "s3cret");
  EXPECT_EQ(signed_form.signature, expected);
  EXPECT_EQ(m.fields()[0].first, "a");  // the message stays sorted

  const std::string body = FormText(m.Serialize());
  EXPECT_EQ(body, "a=x+y&b=2&c=0.5&d=True&rid=" + id + "&sig=" + expected);

  // Another secret changes the signature and nothing else.
  JsonMessage::SetSecret("other");
  JsonMessage::SignedForm again = m.Sign();
  // Equal fields include the same rid: the id belongs to the message and is not drawn again for
  // each signature.
  EXPECT_EQ(again.fields, signed_form.fields);
  EXPECT_NE(again.signature, expected);
}

TEST_F(JsonMessageTest, AttachmentsOutsideTheDigest) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("riposte_msg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  std::ofstream(path, std::ios::binary) << "PNGDATA";

  JsonMessage m;
  m.Set("k", "v");
  // Signs a copy, since Sign sorts the fields of the message it is called on.
  const std::string plain_signature = JsonMessage(m).Sign().signature;
  m.AddFile("file", JsonAttachment(path, "shot.png", "image/png"));
  m.AddFile("gone", JsonAttachment((dir / "missing.bin").string(), "m.bin", "application/x"));
  JsonMessage::SignedForm form = m.Sign();
  EXPECT_EQ(form.signature, plain_signature);
  ASSERT_EQ(form.files.size(), 2u);
  EXPECT_EQ(std::string(form.files[0].bytes.begin(), form.files[0].bytes.end()), "PNGDATA");
  EXPECT_TRUE(form.files[1].bytes.empty());  // a missing file is sent empty

  const std::string body = FormText(m.Serialize());
  // With files attached the body consists of named parts, so the signature is looked for as
  // name="sig" and not as &sig=.
  const size_t file_at = body.find("filename=\"shot.png\"");
  const size_t sig_at = body.find("name=\"sig\"");
  ASSERT_NE(file_at, std::string::npos);
  ASSERT_NE(sig_at, std::string::npos);
  EXPECT_LT(file_at, sig_at);  // the signature field comes last
  EXPECT_NE(body.find("PNGDATA"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(JsonMessageTest, RefusalsAndJsonObject) {
  JsonMessage m;
  // The cast selects the text overload; a bare nullptr could also convert to a node pointer.
  EXPECT_THROW(m.Set("x", static_cast<const char*>(nullptr)), std::invalid_argument);
  EXPECT_THROW(m.Set("x", JsonNode::Ptr()), std::invalid_argument);
  m.Set("x", "first");
  m.Set("x", "second");
  m.Set("n", JsonNode::FromInt(3));
  auto obj = m.ToJsonObject();
  // The three are rid, x and n: the later x wins in the object.
  EXPECT_EQ(obj->Count(), 3);
  EXPECT_EQ(obj->Get("x")->Value(), "second");
  // Field values are kept as text, so the number 3 comes out as a string.
  EXPECT_TRUE(obj->Get("n")->IsString());
  EXPECT_FALSE(obj->HasKey(std::string(JsonMessage::kSignatureField)));
}

TEST(TableQuery, MessageFields) {
  TableQuery plain("scores", {"name", "score"});
  JsonMessage m = plain.ToMessage();
  // The id, the table and the columns; where, order and limit are added when the query has them,
  // which makes six below.
  ASSERT_EQ(m.fields().size(), 3u);
  EXPECT_EQ(m.fields()[1], (JsonMessage::Field{"table", "scores"}));
  EXPECT_EQ(m.fields()[2], (JsonMessage::Field{"columns", R"(["name","score"])"}));

  TableQuery full("scores", {"name"},
                  std::vector<QueryCondition>{QueryCondition::Greater("score", 10),
                                              QueryCondition::Compare("name", "LIKE", "a\"b")},
                  std::vector<std::string>{"score"}, 5);
  JsonMessage f = full.ToMessage();
  ASSERT_EQ(f.fields().size(), 6u);
  // A condition becomes column, operator and value, with the value as text, so 10 turns into "10".
  // The quote in a"b is escaped by the JSON writer.
  EXPECT_EQ(f.fields()[3],
            (JsonMessage::Field{"where", R"([["score",">","10"],["name","LIKE","a\"b"]])"}));
  EXPECT_EQ(f.fields()[4], (JsonMessage::Field{"order", R"(["score"])"}));
  EXPECT_EQ(f.fields()[5], (JsonMessage::Field{"limit", "5"}));
  EXPECT_NE(FormText(full.Serialize()).find("&sig="), std::string::npos);
}

TEST(QueryTable, RowsAndCells) {
  TableQuery query("t", {"Name", "Score", "Rate"});
  QueryTable table(Json::Parse(R"([["ann","12","0.5"],["bob"],[]])"), query);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_FALSE(table.IsEmpty());
  EXPECT_EQ(table.GetRow(0).Get("name").Text(), "ann");
  // Column names are matched without regard to case.
  EXPECT_EQ(table.GetRow(0).Get("SCORE").GetInt(), 12);
  EXPECT_FLOAT_EQ(table.GetRow(0).Get("rate").GetFloat(), 0.5f);
  EXPECT_EQ(table.GetRow(1).Get("score").Text(), "");  // a short row gives empty cells
  // Even an empty row is filled up to the query's three columns.
  EXPECT_EQ(table.GetRow(2).size(), 3u);
  EXPECT_THROW(table.GetRow(3), std::out_of_range);
  {
    // A missing column warns the developer, naming it lower-cased, before the lookup fails.
    engine::LogCapture log;
    DiagnosticSwitches::SetDeveloperLog(true);
    EXPECT_THROW(table.GetRow(0).Get("Missing"), std::out_of_range);
    DiagnosticSwitches::SetDeveloperLog(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'missing'"));
    // With the switch off the lookup still throws but logs nothing, so the warning count stays at
    // 1.
    EXPECT_THROW(table.GetRow(0).Get("missing"), std::out_of_range);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  }
  EXPECT_THROW(table.GetRow(0).Get("name").GetInt(), engine::FormatException);
  // An empty cell is refused as a number and does not read as 0.
  EXPECT_THROW(table.GetRow(1).Get("rate").GetFloat(), engine::FormatException);

  EXPECT_TRUE(QueryTable(Json::Parse("[]"), query).IsEmpty());
  EXPECT_THROW(QueryTable(nullptr, query), std::invalid_argument);
  EXPECT_THROW(QueryTable(Json::Parse("[[1],2]"), query), std::invalid_argument);
  // As lookups ignore case, "a" and "A" would name the same column, so the pair is refused even
  // with no rows.
  EXPECT_THROW(QueryTable(Json::Parse("[]"), TableQuery("t", {"a", "A"})), std::invalid_argument);
}

TEST(ServiceReply, Parse) {
  ServiceReply ok = ServiceReply::Parse(R"({"value":" 123 ","error":null})");
  // The text keeps its blanks; trimming is left to the caller.
  EXPECT_EQ(ok.status, " 123 ");
  EXPECT_FALSE(ok.error.has_value());
  ServiceReply failed = ServiceReply::Parse(R"({"error":"no such user"})");
  EXPECT_FALSE(failed.value().has_value());
  EXPECT_EQ(failed.error, "no such user");
  EXPECT_EQ(ServiceReply::Parse(R"({"value":42})").status, "42");
  // Text that is not JSON and JSON that is not an object raise the same error type.
  EXPECT_THROW(ServiceReply::Parse("<html>502</html>"), std::invalid_argument);
  EXPECT_THROW(ServiceReply::Parse("[1]"), std::invalid_argument);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

class SignedFormOverHttp : public engine::testing::EngineTest {
 protected:
  engine::testing::LoopbackHttpServer server_;
};

// The server sees the sorted fields, the files and then the signature, and can check the
// signature with the shared secret alone.
TEST_F(SignedFormOverHttp, ServerVerifiesTheSignature) {
  const std::string path = (tempDir() / "note.txt").string();
  std::ofstream(path, std::ios::binary) << "attached";
  JsonMessage m;
  m.Set("zeta", "z & z");
  m.Set("alpha", 1);
  m.AddFile("upload", JsonAttachment(path, "note.txt", "text/plain"));
  auto www = std::make_shared<engine::WWW>(server_.Url("/echo"), m.Serialize());
  // Stops the test if the request does not finish, as the checks below need a completed exchange.
  ASSERT_TRUE(PumpUntil([&] { return www->isDone(); }));
  ASSERT_EQ(www->error(), "");

  const auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  const auto& fields = seen[0].fields;
  ASSERT_EQ(fields.size(), 5u);
  std::vector<std::string> names;
  std::string signed_text;
  for (const auto& f : fields) {
    names.push_back(f.name);
    // Rebuilds the signed text in order of arrival, which works because the fields are sent
    // sorted. A part with a filename is a file and stays out, as does the signature itself.
    if (f.filename.empty() && f.name != "sig") signed_text += f.name + "=" + f.value;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "rid", "zeta", "upload", "sig"}));
  EXPECT_EQ(fields[3].value, "attached");
  EXPECT_EQ(fields[3].filename, "note.txt");
  EXPECT_EQ(fields[4].value, Digest::Md5HexLower(signed_text + JsonMessage::Secret()));
}

}  // namespace
}  // namespace riposte
