/*
 * Fills and compares records through their descriptors, without knowing their C++ classes.
 * FillRandom and Equal walk the same field list, switch on the field type and reach the member
 * through As, so the member types named in both have to agree. Both call themselves for nested
 * records. The two hex helpers stand apart and serve tests that spell out encoded bytes.
 */
#include "record_tools.h"

#include <bit>
#include <climits>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace riposte::protocol::testing {

namespace {

// T has to be the exact type of the member: the accessor gives an untyped pointer and the cast
// checks nothing. Enum fields are handled as their 32-bit number.
template <class T>
T& As(Message& m, const FieldDescriptor& f) {
  return *static_cast<T*>(f.access.member(m));
}
template <class T>
const T& As(const Message& m, const FieldDescriptor& f) {
  // The accessor takes a mutable record, so the const is cast away for the call and put back on
  // the result.
  return *static_cast<const T*>(f.access.member(const_cast<Message&>(m)));
}

// A third of the numbers come from the edge lists, a third from 0 to 999 and a third from the full
// range. In a base-128 varint 127 is the last value of one byte, 128 the first of two and 16384
// the first of three. With wide false the result fits 32 bits, so the callers' narrowing loses
// nothing.
std::int64_t RandomInt(std::mt19937_64& rng, bool wide) {
  static const std::int64_t k32[] = {0, 1, -1, INT32_MAX, INT32_MIN, 127, 128, 16384};
  static const std::int64_t k64[] = {0, 1, -1, INT64_MAX, INT64_MIN, INT32_MAX + 1LL, 300};
  switch (rng() % 3) {
    case 0:
      return wide ? k64[rng() % std::size(k64)] : k32[rng() % std::size(k32)];
    case 1:
      return static_cast<std::int64_t>(rng() % 1000);
    default:
      return wide ? static_cast<std::int64_t>(rng()) : static_cast<std::int32_t>(rng());
  }
}

// Half the texts come from the list, which has the empty text and one whose byte count exceeds its
// character count. The others have 0 to 199 letters, so some lengths pass 127.
std::string RandomText(std::mt19937_64& rng) {
  static const char* kTexts[] = {"", "a", "en", "_", "Ünïcødé #1", "hi"};
  if (rng() % 2) return kTexts[rng() % std::size(kTexts)];
  std::string s(rng() % 200, ' ');
  for (char& c : s) c = static_cast<char>('a' + rng() % 26);
  return s;
}

// Gives 0 to 39 bytes. An empty result is still a value and differs from none.
Bytes RandomBytes(std::mt19937_64& rng) {
  Bytes b(rng() % 40);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// Stays within the declared values, because a record with an undeclared number may be refused by
// the serializer. The enum needs at least one value, or the remainder would divide by zero.
std::int32_t RandomEnum(const EnumDescriptor& e, std::mt19937_64& rng) {
  return e.values()[rng() % e.values().size()].number;
}

}  // namespace

Bytes Hex(std::string_view text) {
  Bytes out;
  // The first digit of a pair waits here, and -1 means that none is waiting. For "1F" the 1 waits,
  // then F gives 1 * 16 + 15 = 31. Other characters are skipped even inside a pair, and a last
  // digit without a partner adds no byte.
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') {
      v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      v = c - 'A' + 10;
    } else {
      continue;
    }
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) s += ' ';
    s += fmt::format("{:02X}", bytes[i]);
  }
  return s;
}

// Nested records are added only while depth is below 4, which ends the recursion for types that
// contain themselves. A caller starting at 2 gets two further levels. Lists are appended to and
// not cleared, so a fresh record is expected.
void FillRandom(Message& m, std::mt19937_64& rng, int depth) {
  for (const FieldDescriptor& f : m.descriptor().fields()) {
    const bool wide = f.type == FieldType::Int64;
    if (f.repeated()) {
      const std::size_t n = rng() % 4;
      for (std::size_t i = 0; i < n; ++i) {
        switch (f.type) {
          case FieldType::Int32:
            As<std::vector<std::int32_t>>(m, f).push_back(
                static_cast<std::int32_t>(RandomInt(rng, false)));
            break;
          case FieldType::Int64:
            As<std::vector<std::int64_t>>(m, f).push_back(RandomInt(rng, true));
            break;
          case FieldType::String:
            As<std::vector<std::string>>(m, f).push_back(RandomText(rng));
            break;
          case FieldType::Message:
            if (depth < 4) FillRandom(*f.access.add(m), rng, depth + 1);
            break;
          default:
            break;
        }
      }
      continue;
    }
    switch (f.type) {
      case FieldType::Int32:
        As<std::int32_t>(m, f) = static_cast<std::int32_t>(RandomInt(rng, false));
        break;
      case FieldType::Int64:
        As<std::int64_t>(m, f) = RandomInt(rng, wide);
        break;
      case FieldType::Enum:
        As<std::int32_t>(m, f) = RandomEnum(*f.enum_type, rng);
        break;
      case FieldType::Bool:
        As<bool>(m, f) = rng() % 2;
        break;
      case FieldType::Float: {
        // Includes negative zero, which compares equal to zero but has other bits, and 1e-40,
        // which is below the smallest normal float.
        static const float kFloats[] = {0.0f, -0.0f, 1.5f, -3.25e30f, 1e-40f, 0.01f};
        As<float>(m, f) = kFloats[rng() % std::size(kFloats)];
        break;
      }
      case FieldType::String:
        // An optional text with a default reads back as that default when absent.
        if (rng() % 5 == 0 && !f.default_text) {
          As<std::optional<std::string>>(m, f) = std::nullopt;
        } else {
          As<std::optional<std::string>>(m, f) = RandomText(rng);
        }
        break;
      case FieldType::Bytes:
        if (rng() % 4 == 0) {
          As<std::optional<Bytes>>(m, f) = std::nullopt;
        } else {
          As<std::optional<Bytes>>(m, f) = RandomBytes(rng);
        }
        break;
      case FieldType::Message:
        // About one record in five is left as it is, so that absent nested records occur too.
        if (depth < 4 && rng() % 5 != 0) FillRandom(*f.access.mutable_get(m), rng, depth + 1);
        break;
    }
  }
}

// On a mismatch, where receives the record and field name of the innermost difference, such as
// AuthToken.type and not LoginRequest.primary_auth_token. It is left untouched when the records
// are equal.
bool Equal(const Message& a, const Message& b, std::string* where) {
  auto fail = [&](std::string_view what) {
    if (where) *where = fmt::format("{}.{}", a.descriptor().name(), what);
    return false;
  };
  // This must come before the loop: the accessors of a's fields are applied to b as well, which is
  // valid only for the same type.
  if (&a.descriptor() != &b.descriptor()) return fail("(type)");
  for (const FieldDescriptor& f : a.descriptor().fields()) {
    bool same = true;
    if (f.repeated()) {
      switch (f.type) {
        case FieldType::Int32:
          same = As<std::vector<std::int32_t>>(a, f) == As<std::vector<std::int32_t>>(b, f);
          break;
        case FieldType::Int64:
          same = As<std::vector<std::int64_t>>(a, f) == As<std::vector<std::int64_t>>(b, f);
          break;
        case FieldType::String:
          same = As<std::vector<std::string>>(a, f) == As<std::vector<std::string>>(b, f);
          break;
        case FieldType::Message: {
          const std::size_t n = f.access.count(a);
          if (n != f.access.count(b)) return fail(f.name);
          for (std::size_t i = 0; i < n; ++i) {
            const Message* x = f.access.at(a, i);
            const Message* y = f.access.at(b, i);
            // Lists may hold null entries. Two nulls at the same position match, a null and a
            // record do not.
            if (!x || !y) {
              if (x != y) return fail(f.name);
              continue;
            }
            if (!Equal(*x, *y, where)) return false;
          }
          break;
        }
        default:
          break;
      }
    } else {
      switch (f.type) {
        case FieldType::Int32:
        case FieldType::Enum:
          same = As<std::int32_t>(a, f) == As<std::int32_t>(b, f);
          break;
        case FieldType::Int64:
          same = As<std::int64_t>(a, f) == As<std::int64_t>(b, f);
          break;
        case FieldType::Bool:
          same = As<bool>(a, f) == As<bool>(b, f);
          break;
        case FieldType::Float:
          // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, neither of which ==
          // would do.
          same = std::bit_cast<std::uint32_t>(As<float>(a, f)) ==
                 std::bit_cast<std::uint32_t>(As<float>(b, f));
          break;
        case FieldType::String:
          same = As<std::optional<std::string>>(a, f) == As<std::optional<std::string>>(b, f);
          break;
        case FieldType::Bytes:
          same = As<std::optional<Bytes>>(a, f) == As<std::optional<Bytes>>(b, f);
          break;
        case FieldType::Message: {
          const Message* x = f.access.get(a);
          const Message* y = f.access.get(b);
          if (!x || !y) {
            // Here at least one side is none, so the pointers are equal only if both are. None and
            // an empty record count as different.
            same = x == y;
          } else if (!Equal(*x, *y, where)) {
            return false;
          }
          break;
        }
      }
    }
    if (!same) return fail(f.name);
  }
  const UnknownFieldStore* ua = a.unknown_fields();
  const UnknownFieldStore* ub = b.unknown_fields();
  // A record without a store and one with an empty store are equal, since neither carries unknown
  // bytes.
  const bool ea = !ua || ua->empty();
  const bool eb = !ub || ub->empty();
  if (ea != eb) return fail("(unknown fields)");
  if (!ea && !std::ranges::equal(ua->bytes(), ub->bytes())) return fail("(unknown fields)");
  return true;
}

}  // namespace riposte::protocol::testing
