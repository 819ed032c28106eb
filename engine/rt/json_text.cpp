/*
 * Converts between Json documents and text, and between floats and the doubles that stand for them
 * in a document. Writing recurses through Writer, which appends to one string and sends reals to
 * realText and strings and keys to writeString; parsing is left to nlohmann with a callback that
 * watches the depth. Both sides count levels alike and report bad input as JsonError.
 */
#include "engine/rt/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kiosa::rt {

namespace {

// F picks the std::to_chars overload and with it the digits, so a float widened beforehand would
// show its extra ones. A result without point or exponent gets ".0": 1.0 gives "1" and becomes
// "1.0", while 1e30 gives "1e+30" and stays.
template <class F>
std::string realText(F v) {
  if (!std::isfinite(v)) throw JsonError("a non-finite number (NaN or infinity) has no JSON form");
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

/// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t utf8Length(std::string_view s, size_t i) {
  // char may be signed; without the cast, bytes from 0x80 up could be negative and pass as ASCII.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  // Leads 0x80 to 0xC1 get 0: they are continuation bytes or could only start overlong forms. For
  // E2 82 AC, n is 3 and both following bytes match 10xxxxxx, so 3 is returned.
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;  // overlong, surrogate
  if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;  // overlong, > U+10FFFF
  return n;
}

void writeString(std::string& out, std::string_view s) {
  static const char* const hex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = utf8Length(s, i);
    if (n == 0) throw JsonError("string is not valid UTF-8 (byte " + std::to_string(i) + ")");
    // Multi-byte characters are copied as they are; escapes are for quotes, backslashes and
    // control characters below 0x20.
    if (n > 1) {
      out.append(s.substr(i, n));
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
    i += n;
  }
  out += '"';
}

/// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string withoutExceptionTag(std::string_view text) {
  if (text.starts_with("[json.exception.")) {
    const size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

class Writer {
 public:
  Writer(JsonStyle style, int maxDepth) : formatted_(style == JsonStyle::Formatted), maxDepth_(maxDepth) {}

  void write(const Json& j, int depth) {
    switch (j.type()) {
      case Json::value_t::null: out += "null"; break;
      case Json::value_t::boolean: out += j.get<bool>() ? "true" : "false"; break;
      case Json::value_t::number_integer: out += std::to_string(j.get<int64_t>()); break;
      // Kept apart from the signed case so that values above the int64_t maximum keep their
      // digits.
      case Json::value_t::number_unsigned: out += std::to_string(j.get<uint64_t>()); break;
      case Json::value_t::number_float: out += realText(j.get<double>()); break;
      case Json::value_t::string: writeString(out, j.get_ref<const std::string&>()); break;
      case Json::value_t::array: container(j, depth, '[', ']'); break;
      case Json::value_t::object: container(j, depth, '{', '}'); break;
      case Json::value_t::binary: throw JsonError("binary values have no JSON text");
      case Json::value_t::discarded: throw JsonError("a discarded value has no JSON text");
    }
  }

  std::string out;

 private:
  void container(const Json& j, int depth, char open, char close) {
    // depth is the number of containers around this one. With maxDepth 1, [1] passes (0 + 1) and
    // the inner array of [[1]] throws (1 + 1); an empty container counts too.
    if (depth + 1 > maxDepth_) throw JsonError("nesting deeper than " + std::to_string(maxDepth_) + " levels");
    out += open;
    if (j.empty()) {
      out += close;
      return;
    }
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1);
      // Only object iterators have a key; key() throws on an array.
      if (j.is_object()) {
        writeString(out, it.key());
        out += formatted_ ? ": " : ":";
      }
      write(it.value(), depth + 1);
    }
    newline(depth);
    out += close;
  }

  void newline(int depth) {
    if (!formatted_) return;
    out += '\n';
    out.append(static_cast<size_t>(depth), '\t');
  }

  bool formatted_;
  int maxDepth_;
};

}  // namespace

std::string writeJson(const Json& json, JsonStyle style, int maxDepth) {
  Writer w(style, maxDepth);
  w.write(json, 0);
  // A member is not moved implicitly on return, so without std::move the text would be copied.
  return std::move(w.out);
}

Json parseJson(std::string_view text, int maxDepth) {
  struct TooDeep {};
  auto bound = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    // nlohmann passes 0 for the outermost container, so depth + 1 is its level, as in
    // Writer::container. Throwing is needed because returning false would merely drop the value
    // and parse on.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth + 1 > maxDepth)
      throw TooDeep{};
    return true;
  };
  // The parser would take a NUL byte for the end of the text and run the part before it.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw JsonError("malformed JSON: a NUL byte at offset " + std::to_string(nul));
  try {
    return Json::parse(text.begin(), text.end(), bound);
  } catch (const TooDeep&) {
    throw JsonError("malformed JSON: nesting deeper than " + std::to_string(maxDepth) + " levels");
  } catch (const Json::exception& e) {
    throw JsonError("malformed JSON: " + withoutExceptionTag(e.what()));
  }
}

std::string floatText(float f) { return realText(f); }
std::string doubleText(double d) { return realText(d); }

double floatToJsonNumber(float f) {
  // NaN and infinity pass through here; realText refuses them if the document is later written as
  // text.
  if (!std::isfinite(f)) return double(f);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

float jsonNumberToFloat(double d) {
  if (!std::isfinite(d)) return float(d);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  float f = 0;
  // An out-of-range result leaves f untouched, so the error code must be checked. 1e39 ends up as
  // infinity below, 1e-50 as zero.
  auto [p, err] = std::from_chars(buf, end, f);
  if (err != std::errc::result_out_of_range) return f;
  // Out of float's range: beyond the largest float is infinity (the caller reports it), below the
  // smallest the plain conversion rounds to zero or a subnormal.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

}  // namespace kiosa::rt
