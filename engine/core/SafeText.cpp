#include "engine/core/SafeText.hpp"

#include <cstdio>

namespace sky {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed sequence that starts at `i`, 0 if none does. `complete` is
// false when the bytes run out before a sequence that is well-formed so far ends.
std::size_t sequenceAt(std::string_view s, std::size_t i, bool& complete) {
  complete = true;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) {
      complete = false;
      return 0;
    }
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
  }
  return len;
}

bool isSteeringControl(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

}  // namespace

std::string validUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    bool complete = true;
    const std::size_t len = sequenceAt(bytes, i, complete);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::string printableText(std::string_view bytes) {
  const std::string valid = validUtf8(bytes);
  std::string out;
  out.reserve(valid.size());
  for (const char ch : valid) {
    const auto c = static_cast<unsigned char>(ch);
    if (!isSteeringControl(c)) {
      out += ch;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  }
  return out;
}

std::size_t unfinishedUtf8Tail(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const std::size_t i = bytes.size() - back;
    const auto c = static_cast<unsigned char>(bytes[i]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    bool complete = true;
    sequenceAt(bytes, i, complete);
    return complete ? 0 : back;
  }
  return 0;
}

PrintableStream::PrintableStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) {
  rdbuf(&buffer_);
}

PrintableStream::~PrintableStream() {
  buffer_.finish();
}

PrintableStream::Buffer::~Buffer() {
  finish();
}

void PrintableStream::Buffer::finish() {
  pass(true);
  target_.flush();
}

PrintableStream::Buffer::int_type PrintableStream::Buffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  pending_ += c;
  if (c == '\n') pass(false);
  return ch;
}

std::streamsize PrintableStream::Buffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  if (pending_.find('\n') != std::string::npos) pass(false);
  return n;
}

int PrintableStream::Buffer::sync() {
  pass(false);
  target_.flush();
  return 0;
}

void PrintableStream::Buffer::pass(bool all) {
  const std::size_t keep = all ? 0 : unfinishedUtf8Tail(pending_);
  if (pending_.size() == keep) return;
  target_ << printableText(std::string_view(pending_).substr(0, pending_.size() - keep));
  pending_.erase(0, pending_.size() - keep);
}

}  // namespace sky
