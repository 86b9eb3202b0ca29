#pragma once
// The languages the game ships: English, the words of the code, and one message catalogue for
// each other language (assets/locale/<code>.po, compiled to <code>.mo). The player picks one in
// the settings or leaves it automatic, which follows the system's preferred languages: the
// first of them the game ships wins, else English.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class NumberStyle;

// The setting: automatic, or one of kLanguages by its place plus one.
enum class Language {
  Automatic,
  English,
  Spanish,
  BrazilianPortuguese,
  French,
  German,
  Indonesian,
  kCount
};

struct LanguageRow {
  Language language;
  std::string_view code;  // the catalogue's name and the settings file's word ("pt_BR")
  std::string_view name;  // in its own language, as the settings screen names it
  NumberStyle numbers;    // how the language writes big numbers when the player chose no style
};

extern const std::array<LanguageRow, static_cast<std::size_t>(Language::kCount) - 1> kLanguages;

const LanguageRow& languageRow(Language shipped);  // English for Automatic
// The file's word for the setting: "auto" or the language's code.
std::string_view languageName(Language language);

// The shipped language a system's preferred list picks ("de_AT", "pt", "en_US"; "-" or "_"
// between language and country): the first entry whose language and country the game ships, or
// whose language alone it does; English when none.
Language systemLanguage(const std::vector<std::string>& preferred);

// The language in force for the setting: itself, or for Automatic the system's (as the program
// reported the system's preferred languages at start; English in tests and without a system).
Language languageInForce(Language setting);
void setSystemLanguages(std::vector<std::string> preferred);

}  // namespace sky
