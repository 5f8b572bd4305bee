#include "server/service_pages.h"

#include <openssl/evp.h>

#include <algorithm>

namespace riposte::game_server {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

}  // namespace

bool ServicePages::ParseForm(std::string_view body,
                             std::vector<std::pair<std::string, std::string>>& fields) {
  fields.clear();
  if (body.empty()) return true;
  std::size_t start = 0;
  while (start <= body.size()) {
    if (fields.size() == kMaxFields) return false;
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    std::string name, value;
    if (!Unescape(pair.substr(0, equals), name)) return false;
    if (equals != std::string_view::npos && !Unescape(pair.substr(equals + 1), value)) return false;
    fields.emplace_back(std::move(name), std::move(value));
    start = end + 1;
  }
  return true;
}

std::string ServicePages::Signature(const std::vector<std::pair<std::string, std::string>>& fields,
                                    std::string_view salt) {
  std::vector<std::pair<std::string, std::string>> sorted;
  for (const auto& field : fields) {
    if (field.first != kSignatureField) sorted.push_back(field);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [name, value] : sorted) text += name + "=" + value;
  text += salt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool ServicePages::IsChunk(const std::vector<std::pair<std::string, std::string>>& fields) {
  const auto has = [&fields](std::string_view name) {
    return std::any_of(fields.begin(), fields.end(), [name](const auto& f) { return f.first == name; });
  };
  return has(kChunkKindField) && has(kChunkTextField);
}

std::string ServicePages::AnswerForm(std::string_view body, std::string_view salt, ServiceForm& form,
                                     std::string_view chunk_status, std::string_view startReply) {
  form = ServiceForm();
  if (!ParseForm(body, form.fields)) {
    form.status = "badForm";
  } else {
    const auto sig = std::find_if(form.fields.begin(), form.fields.end(),
                                  [](const auto& f) { return f.first == kSignatureField; });
    form.signature_ok = sig != form.fields.end() && sig->second == Signature(form.fields, salt);
    form.chunk = IsChunk(form.fields);
    form.status = !form.signature_ok ? std::string("badSignature")
                  : form.chunk       ? std::string(chunk_status)
                                     : std::string(kConfirmedStatus);
  }
  const bool start = std::any_of(form.fields.begin(), form.fields.end(), [](const auto& f) {
    return f.first == kActionField && f.second == kStartAction;
  });
  if (form.signature_ok && !form.chunk && start && !startReply.empty()) return std::string(startReply);
  // A status is one word of the script: nothing in it needs escaping.
  return "{\"status\":\"" + form.status + "\"}";
}

std::string ServicePages::TimeAnswer(std::int64_t now_ms) {
  return "{\"status\":\"ok\",\"data\":{\"time\":\"" + std::to_string(now_ms) + "\"}}";
}

}  // namespace riposte::game_server
