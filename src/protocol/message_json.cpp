#include "protocol/message_json.h"

#include <nlohmann/json.hpp>

#include "foundation/crypto/base64.h"
#include "protocol/session_messages.h"

namespace riposte::protocol {

namespace {

// The fields whose texts are credentials.
bool IsCredential(const MessageDescriptor& record, const FieldDescriptor& field) {
  return &record == &AuthToken::Descriptor() && std::string_view(field.name) == "data";
}

template <class T>
const T& Member(const FieldDescriptor& f, const Message& m) {
  return *static_cast<const T*>(f.access.const_member(m));
}

template <class Json>
Json FieldValue(const MessageDescriptor& record, const FieldDescriptor& f, const Message& m) {
  switch (f.code) {
    case FieldCode::Int32:
    case FieldCode::Int32Optional:
    case FieldCode::Enum:
    case FieldCode::EnumOptional:
      return Member<std::int32_t>(f, m);
    case FieldCode::Int64:
    case FieldCode::Int64Optional:
      return Member<std::int64_t>(f, m);
    case FieldCode::Bool:
    case FieldCode::BoolOptional:
      return Member<bool>(f, m);
    case FieldCode::Float:
    case FieldCode::FloatOptional:
      return Member<float>(f, m);
    case FieldCode::String: {
      const auto& text = Member<std::optional<std::string>>(f, m);
      if (!text) return nullptr;
      if (IsCredential(record, f)) return kCredentialMask;
      return *text;
    }
    case FieldCode::Bytes: {
      const auto& bytes = Member<std::optional<Bytes>>(f, m);
      if (!bytes) return nullptr;
      return Base64::Encode(*bytes);
    }
    case FieldCode::Message: {
      const Message* nested = f.access.get(m);
      if (!nested) return nullptr;
      return Json(*nested);
    }
    case FieldCode::Int32List:
      return Member<std::vector<std::int32_t>>(f, m);
    case FieldCode::Int64List:
      return Member<std::vector<std::int64_t>>(f, m);
    case FieldCode::StringList:
      return Member<std::vector<std::string>>(f, m);
    case FieldCode::MessageList: {
      Json list = Json::array();
      const std::size_t n = f.access.count(m);
      for (std::size_t i = 0; i < n; ++i) {
        const Message* element = f.access.at(m, i);
        list.push_back(element ? Json(*element) : Json(nullptr));
      }
      return list;
    }
    case FieldCode::OtherList:
      break;
  }
  return nullptr;
}

template <class Json>
void RecordToJson(Json& out, const Message& message) {
  const MessageDescriptor& record = message.descriptor();
  out = Json::object();
  for (const FieldDescriptor& field : record.fields()) {
    out[field.name] = FieldValue<Json>(record, field, message);
  }
}

}  // namespace

void to_json(nlohmann::json& out, const Message& message) {
  RecordToJson(out, message);
}

void to_json(nlohmann::ordered_json& out, const Message& message) {
  RecordToJson(out, message);
}

}  // namespace riposte::protocol
