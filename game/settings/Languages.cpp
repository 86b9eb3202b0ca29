#include "game/settings/Languages.hpp"

#include <cctype>
#include <mutex>

#include "game/settings/Settings.hpp"

namespace sky {

// English keeps the plain numbers the game has always shown; the others write thousands as
// their readers do (French with a space, the rest with a dot).
const std::array<LanguageRow, static_cast<std::size_t>(Language::kCount) - 1> kLanguages = {{
    {Language::English, "en", "English", NumberStyle::Plain},
    {Language::Spanish, "es", "Español", NumberStyle::Dot},
    {Language::BrazilianPortuguese, "pt_BR", "Português (Brasil)", NumberStyle::Dot},
    {Language::French, "fr", "Français", NumberStyle::Space},
    {Language::German, "de", "Deutsch", NumberStyle::Dot},
    {Language::Indonesian, "id", "Bahasa Indonesia", NumberStyle::Dot},
}};

namespace {

std::mutex systemMutex;
Language systemChoice = Language::English;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const LanguageRow& languageRow(Language shipped) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == shipped) return row;
  return kLanguages[0];
}

std::string_view languageName(Language language) {
  return language == Language::Automatic ? std::string_view("auto") : languageRow(language).code;
}

Language systemLanguage(const std::vector<std::string>& preferred) {
  for (const std::string& entry : preferred) {
    std::string wanted = lower(entry);
    for (char& c : wanted)
      if (c == '-') c = '_';
    const std::string language = wanted.substr(0, wanted.find('_'));
    if (language.empty()) continue;
    for (const LanguageRow& row : kLanguages)
      if (lower(row.code) == wanted) return row.language;
    for (const LanguageRow& row : kLanguages) {
      const std::string code = lower(row.code);
      if (code.substr(0, code.find('_')) == language) return row.language;
    }
  }
  return Language::English;
}

Language languageInForce(Language setting) {
  if (setting != Language::Automatic && setting < Language::kCount) return setting;
  const std::lock_guard lock(systemMutex);
  return systemChoice;
}

void setSystemLanguages(std::vector<std::string> preferred) {
  const Language chosen = systemLanguage(preferred);
  const std::lock_guard lock(systemMutex);
  systemChoice = chosen;
}

}  // namespace sky
