#include "platform/native/smtp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace native {
namespace {

class SmtpTest : public ::testing::Test {
 protected:
  void SetUp() override { SmtpServer::ResetForTests(); }
  void TearDown() override { SmtpServer::ResetForTests(); }

  static MailMessage Message() {
    MailMessage m;
    m.from = {"sender@example.com", "Support"};
    // The list is split at commas, blanks are trimmed, and the empty piece after the last comma is
    // dropped, which leaves two recipients.
    m.AddRecipients("a@example.com, b@example.com ,");
    m.subject = "s";
    m.body = "b";
    return m;
  }
};

TEST_F(SmtpTest, RefusesWithoutAConfiguredServer) {
  SmtpClient client("smtp.example.com", 587);
  client.set_enableSsl(true);
  EXPECT_THROW(client.Send(Message()), SmtpError);
  SmtpServer::Configure("other.example.com");
  EXPECT_THROW(client.Send(Message()), SmtpError);
  SmtpServer::Configure("smtp.example.com");
  // The host matches now, so the missing TLS is the sole reason left to refuse.
  client.set_enableSsl(false);
  EXPECT_THROW(client.Send(Message()), SmtpError);
  EXPECT_TRUE(SmtpServer::sent().empty());
}

TEST_F(SmtpTest, RecordsWhatTheServerReceives) {
  const std::string file =
      (std::filesystem::temp_directory_path() / "riposte-smtp-attachment.txt").string();
  std::ofstream(file) << "log lines";
  SmtpServer::Configure("smtp.example.com");
  SmtpClient client("smtp.example.com", 587);
  client.set_enableSsl(true);
  client.SetCredentials("sender@example.com", "secret");
  auto m = Message();
  m.attachments.push_back({file});
  client.Send(m);
  // The file goes before the record is read, so the content checked below must have been copied
  // during Send.
  std::filesystem::remove(file);

  auto sent = SmtpServer::sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].port, 587);
  EXPECT_TRUE(sent[0].tls);
  EXPECT_EQ(sent[0].user_name, "sender@example.com");
  // The record tells that a password was given, not what it was.
  EXPECT_TRUE(sent[0].had_password);
  EXPECT_EQ(sent[0].from.display_name, "Support");
  EXPECT_EQ(sent[0].to, (std::vector<std::string>{"a@example.com", "b@example.com"}));
  ASSERT_EQ(sent[0].attachments.size(), 1u);
  // The attachment is named after the file without its folder.
  EXPECT_EQ(sent[0].attachments[0].name, "riposte-smtp-attachment.txt");
  EXPECT_EQ(sent[0].attachments[0].content, "log lines");

  m.attachments = {{file}};  // gone now
  EXPECT_THROW(client.Send(m), SmtpError);
}

}  // namespace
}  // namespace native
