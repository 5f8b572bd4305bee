#include "net/download_address.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/text/hex.h"
#include "platform/engine/ascii.h"

namespace riposte {

namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexDigitValue(text[i + 1]), lo = HexDigitValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Characters that may not stand raw in a path are escaped, as the platform's URI class does.
std::string EscapePath(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool keep = c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '^' && c != '`' &&
                c != '{' && c != '|' && c != '}';
    if (keep) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// "/a/./b/../c" -> "/a/c".
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  const bool absolute = !path.empty() && path[0] == '/';
  if (absolute) i = 1;
  bool trailing = false;
  while (i <= path.size()) {
    std::size_t slash = path.find('/', i);
    std::string_view seg = path.substr(i, slash == std::string_view::npos ? path.npos : slash - i);
    trailing = slash == std::string_view::npos && (seg == "." || seg == "..");
    if (seg == "..") {
      if (!out.empty()) out.pop_back();
    } else if (seg != ".") {
      out.push_back(seg);
    }
    if (slash == std::string_view::npos) break;
    i = slash + 1;
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k) result += '/';
    result += out[k];
  }
  if (trailing && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

int DefaultPort(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return -1;
}

bool NeedsHost(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ws" ||
         scheme == "wss";
}

}  // namespace

DownloadAddress::DownloadAddress(std::string text) : text_(std::move(text)) {
  auto fail = [this](const char* why) {
    throw UriFormatError("Invalid URI: " + std::string(why) + ": " + text_);
  };
  // Leading and trailing white space is ignored, as the platform's URI class does.
  std::string_view s = text_;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);

  std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(s[0])) ||
      !std::all_of(s.begin(), s.begin() + colon, IsSchemeChar)) {
    fail("the format of the URI could not be determined");
  }
  scheme_ = engine::ToLowerAscii(s.substr(0, colon));
  std::string_view rest = s.substr(colon + 1);
  std::string_view path;
  std::string hier(rest);
  if (scheme_ == "file" || NeedsHost(scheme_)) {
    std::replace(hier.begin(), hier.end(), '\\', '/');
  }
  rest = hier;
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.substr(0, 2) == "//") {
    std::string_view after = rest.substr(2);
    std::size_t end = after.find('/');
    std::string_view authority = after.substr(0, end);
    path = end == std::string_view::npos ? std::string_view() : after.substr(end);
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    if (!authority.empty() && authority.front() == '[') {
      std::size_t close = authority.find(']');
      if (close == std::string_view::npos) fail("invalid host");
      host = authority.substr(0, close + 1);
      authority = authority.substr(close + 1);
      if (!authority.empty() && authority.front() != ':') fail("invalid host");
    } else {
      host = authority.substr(0, authority.find(':'));
      authority = authority.substr(host.size());
    }
    if (!authority.empty()) {  // ":port"
      std::string_view digits = authority.substr(1);
      if (digits.empty() || digits.size() > 5 ||
          !std::all_of(digits.begin(), digits.end(),
                       [](unsigned char c) { return std::isdigit(c); })) {
        fail("invalid port");
      }
      int port = 0;
      for (char c : digits) port = port * 10 + (c - '0');
      if (port > 65535) fail("invalid port");
      port_ = port;
    }
    for (char c : host) {
      auto u = static_cast<unsigned char>(c);
      if (u <= 0x20 || c == '<' || c == '>' || c == '"' || c == '%' || c == '{' || c == '}' ||
          c == '|' || c == '^' || c == '`') {
        fail("invalid host");
      }
    }
    if (host.empty() && NeedsHost(scheme_)) fail("the hostname could not be parsed");
    host_ = engine::ToLowerAscii(host);
  } else {
    if (NeedsHost(scheme_)) fail("the hostname could not be parsed");
    path = rest;
  }
  if (port_ < 0) port_ = DefaultPort(scheme_);

  if (scheme_ == "file") {
    path_ = PercentDecode(RemoveDotSegments(path.empty() ? "/" : path));
  } else if (NeedsHost(scheme_)) {
    path_ = EscapePath(RemoveDotSegments(path.empty() ? "/" : path));
  } else {
    path_ = EscapePath(path);
  }

  // The name comes from the text as given.
  std::size_t slash = text_.rfind('/');
  name_ = slash == std::string::npos ? text_ : text_.substr(slash + 1);
  if (std::size_t dot = name_.rfind('.'); dot != std::string::npos) name_.resize(dot);

  std::size_t last = path_.rfind('/');
  file_name_ = last == std::string::npos ? path_ : path_.substr(last + 1);
  std::size_t dot = file_name_.rfind('.');
  if (dot != std::string::npos && dot + 1 < file_name_.size()) extension_ = file_name_.substr(dot);

  // The names become local file names under the download folders: a remote address must not
  // be able to point them elsewhere.
  if (!IsFile()) {
    for (const std::string* n : {&name_, &file_name_}) {
      if (n->find("..") != std::string::npos || n->find('\\') != std::string::npos) {
        throw UriFormatError("Invalid URI: the address gives no safe local file name.");
      }
    }
  }
}

std::string DownloadAddress::ToString() const {
  return "DownloadAddress[" + text_ + "]";
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsHostChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the address that starts at `at`, 0 when none does: an http(s) or ftp address
// with a dotted or plain host name, an optional port of up to five digits and an optional path,
// or a file address. Every part is taken greedily, as far as it goes.
std::size_t AddressAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  std::size_t i = 0;
  for (std::string_view scheme : {"https://", "http://", "ftp://"}) {
    if (!rest.starts_with(scheme)) continue;
    i = scheme.size();
    const std::size_t host = i;
    while (i < rest.size() && IsHostChar(rest[i])) ++i;
    if (i == host) break;  // no host: maybe a file address
    while (i + 1 < rest.size() && rest[i] == '.' && IsHostChar(rest[i + 1])) {
      i += 2;
      while (i < rest.size() && IsHostChar(rest[i])) ++i;
    }
    if (i + 1 < rest.size() && rest[i] == ':' && IsDigit(rest[i + 1])) {
      const std::size_t port = ++i;
      while (i < rest.size() && i - port < 5 && IsDigit(rest[i])) ++i;
    }
    if (i < rest.size() && rest[i] == '/') {
      while (i < rest.size() && !IsSpace(rest[i])) ++i;
    }
    return i;
  }
  constexpr std::string_view kFile = "file://";
  if (rest.starts_with(kFile) && rest.size() > kFile.size() && !IsSpace(rest[kFile.size()])) {
    i = kFile.size();
    while (i < rest.size() && !IsSpace(rest[i])) ++i;
    return i;
  }
  return 0;
}

}  // namespace

bool AddressCheck::IsValid(std::string_view text) {
  // Exactly one address in the text, found as a left-to-right search would find them. One pass
  // with no backtracking, so a long text costs its length and no stack.
  int found = 0;
  for (std::size_t at = 0; at < text.size() && found < 2;) {
    const std::size_t length = AddressAt(text, at);
    if (length == 0) {
      ++at;
    } else {
      ++found;
      at += length;
    }
  }
  return found == 1;
}

}  // namespace riposte
