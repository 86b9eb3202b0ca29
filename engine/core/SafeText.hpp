#pragma once
// Text that comes from outside the game (file contents, paths, script words, command-line
// arguments) may hold any bytes. Before such text is shown, logged or dumped it is made valid
// UTF-8, and control characters that would steer a terminal are written out visibly.

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace sky {

// The same text with every byte that does not belong to a well-formed UTF-8 sequence (a stray
// continuation byte, a cut-off sequence, an overlong form, a surrogate, a code point past
// U+10FFFF) replaced by U+FFFD. Valid text comes back unchanged.
std::string validUtf8(std::string_view bytes);

// validUtf8, and then every control character other than tab, line feed and carriage return
// (ESC, NUL, DEL, ...) written as \xNN.
std::string printableText(std::string_view bytes);

// How many bytes at the end of `bytes` are the start of a UTF-8 sequence that is not complete
// yet (0 to 3): a stream keeps them back until the rest arrives.
std::size_t unfinishedUtf8Tail(std::string_view bytes);

// A stream that passes everything written to it on to `target` as printableText, a line at a
// time (and at every flush), so a sequence split over two writes is judged whole.
class PrintableStream : public std::ostream {
 public:
  explicit PrintableStream(std::ostream& target);
  ~PrintableStream() override;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::ostream& target) : target_(target) {}
    ~Buffer() override;
    void finish();

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    void pass(bool all);
    std::ostream& target_;
    std::string pending_;
  };
  Buffer buffer_;
};

}  // namespace sky
