#pragma once
// Stand-in for an SMTP client with TLS. No network: a send is recorded as the server would
// have received it, and refused (SmtpError) when no server is configured, when the client's
// host is not the configured one, or when the client asks for a connection without TLS.
// Certificates and host names are checked the standard way by design: there is no hook to
// switch the checks off. Any thread.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace native {

class SmtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MailAddress {
  std::string address;
  std::string display_name;
};

struct MailAttachment {
  std::string path;  // read when the message is sent
};

struct MailMessage {
  MailAddress from;
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  std::vector<MailAttachment> attachments;

  // Adds every address of a comma-separated list (white space around each is dropped).
  void AddRecipients(const std::string& list);
};

struct SentMail {
  std::string host;
  int port = 0;
  bool tls = false;
  std::string user_name;
  bool had_password = false;  // the password itself is not kept
  MailAddress from;
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  struct File {
    std::string name;
    std::string content;
  };
  std::vector<File> attachments;
};

class SmtpClient {
 public:
  SmtpClient(std::string host, int port);
  void set_enableSsl(bool enable) { enable_ssl_ = enable; }
  bool enableSsl() const { return enable_ssl_; }
  void SetCredentials(std::string user_name, std::string password);
  // Throws SmtpError when refused; a missing attachment file is refused too.
  void Send(const MailMessage& message);

 private:
  std::string host_;
  int port_;
  bool enable_ssl_ = false;
  std::string user_name_;
  std::string password_;
};

// The server the stand-in accepts mail for; empty (the default) refuses every send.
class SmtpServer {
 public:
  static void Configure(std::string host);
  static std::string host();
  static std::vector<SentMail> sent();
  static void ResetForTests();
};

}  // namespace native
