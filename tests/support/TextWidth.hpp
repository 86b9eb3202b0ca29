#pragma once
// A generous width of a line in the game's bold face, for checks that a text stays inside its
// box: narrow marks at 0.45 em, the widest letters and "%" at 1 em, every other character at
// 0.72 em (the face's bold digits are 0.70 em, most letters 0.6-0.7).
#include <string>
#include <string_view>

namespace sky::test {

inline double textWidth(const std::string& text, float size) {
  double em = 0;
  for (char c : text) {
    if (std::string_view(" iljtfr.,:;/!'-()").find(c) != std::string_view::npos)
      em += 0.45;
    else if (std::string_view("%MWmw").find(c) != std::string_view::npos)
      em += 1.0;
    else
      em += 0.72;
  }
  return em * size;
}

}  // namespace sky::test
