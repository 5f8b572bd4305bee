/*
 * Checks a mail against the configured server and records it in memory. Send takes the server's
 * name, runs its refusals, builds the whole record with the attachments' contents and only then
 * appends it to the shared list. Host and list share one mutex, and readers get copies.
 */
#include "platform/native/smtp.h"

#include <fstream>
#include <iterator>
#include <mutex>

namespace native {

namespace {

struct SmtpState {
  std::mutex mutex;
  std::string host;
  std::vector<SentMail> sent;
};

SmtpState& SharedSmtpState() {
  static SmtpState state;
  return state;
}

std::string Trim(const std::string& text) {
  const char* ws = " \t\r\n";
  auto begin = text.find_first_not_of(ws);
  // Text of white space alone ends here; substr would throw if given npos as its start.
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(ws) - begin + 1);
}

// Accepts both kinds of slash, so "out/logs\a.txt" gives "a.txt"; a path ending in a slash gives
// an empty name.
std::string FileName(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Appends to the recipients already there and keeps duplicates. Empty entries are skipped: "a, ,b"
// adds "a" and "b".
void MailMessage::AddRecipients(const std::string& list) {
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = list.find(',', start);
    std::string address = Trim(list.substr(start, comma - start));
    if (!address.empty()) to.push_back(std::move(address));
    if (comma == std::string::npos) return;
    start = comma + 1;
  }
}

SmtpClient::SmtpClient(std::string host, int port) : host_(std::move(host)), port_(port) {}

void SmtpClient::SetCredentials(std::string user_name, std::string password) {
  user_name_ = std::move(user_name);
  password_ = std::move(password);
}

void SmtpClient::Send(const MailMessage& message) {
  // Copied once, so both host checks see the same value even if another thread calls Configure
  // meanwhile.
  const std::string server = SmtpServer::host();
  if (server.empty() || host_.empty()) throw SmtpError("No SMTP server is configured");
  if (host_ != server) throw SmtpError("The SMTP server " + host_ + " cannot be reached");
  // Off by default: the caller has to call set_enableSsl(true) before sending.
  if (!enable_ssl_) throw SmtpError("The SMTP server requires a secure connection");
  if (message.to.empty()) throw SmtpError("A recipient must be specified");

  SentMail mail;
  mail.host = host_;
  mail.port = port_;
  mail.tls = enable_ssl_;
  mail.user_name = user_name_;
  mail.had_password = !password_.empty();
  mail.from = message.from;
  mail.to = message.to;
  mail.subject = message.subject;
  mail.body = message.body;
  for (const auto& a : message.attachments) {
    std::ifstream in(a.path, std::ios::binary);
    // Thrown before anything is stored, so a mail with one unreadable attachment leaves no partial
    // record.
    if (!in) throw SmtpError("Could not read the attachment " + a.path);
    mail.attachments.push_back(
        {FileName(a.path), std::string(std::istreambuf_iterator<char>(in), {})});
  }
  // Taken only now, so reading the files does not hold up other threads.
  std::lock_guard lock(SharedSmtpState().mutex);
  SharedSmtpState().sent.push_back(std::move(mail));
}

void SmtpServer::Configure(std::string host) {
  std::lock_guard lock(SharedSmtpState().mutex);
  SharedSmtpState().host = std::move(host);
}

std::string SmtpServer::host() {
  std::lock_guard lock(SharedSmtpState().mutex);
  return SharedSmtpState().host;
}

std::vector<SentMail> SmtpServer::sent() {
  std::lock_guard lock(SharedSmtpState().mutex);
  return SharedSmtpState().sent;
}

void SmtpServer::ResetForTests() {
  std::lock_guard lock(SharedSmtpState().mutex);
  SharedSmtpState().host.clear();
  SharedSmtpState().sent.clear();
}

}  // namespace native
