#include "game/ui/Words.hpp"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/resources/Catalogue.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/settings/GameSettings.hpp"

#ifndef SKY_LOCALE_DIR
#define SKY_LOCALE_DIR ""
#endif

namespace sky {

namespace {

// The names that stay as they are in every language, each with why:
// - the game's title, a name on the box;
// - the fighters' names (the shop's roster), which are who they are;
// - the currencies' short names and units the HUD and price tags abbreviate (DP, EXP);
// - the keys and pad buttons, as they are printed on the keyboard and the pad;
// - the languages' own names, which name each language to its readers.
// The fight's form names (KVX-1, KVX-Blue, SS-Lilac 3) go by their prefixes below.
const std::vector<std::string>& names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l = {
        "SKYCLASH",   "Skyclash", "PELTA", "LUMOKA", "RUMBI", "ZEMBO",  "VESPO", "CHROMEX",
        "DR. VOLTIX", "CIRRA",    "DREXO", "MORVEX", "NELLO", "WOMBUL", "DP",    "EXP",
        "CP",         "HP",       "Ki",    "Lv",     "LV",    "LB",     "RB",    "LT",
        "RT",         "Start",    "F11",   "Escape", "Space", "WASD",   "D-pad",
    };
    for (const LanguageRow& row : kLanguages) l.emplace_back(row.name);
    return l;
  }();
  return list;
}
const std::vector<std::string> kNamePrefixes = {"KVX-", "SS-"};
// Whole texts that are names but would read as words inside a sentence ("A" is a pad button
// and an article): single keys and pad buttons, and the signs drawn as letters (a chevron).
const std::vector<std::string> kWholeNames = {"A", "B", "X", "Y", "J",       "K",        "L", "U",
                                              "I", "O", "T", "C", "U  I  O", "X  Y  RB", "v", "➜"};

}  // namespace

namespace {

struct LanguageKeeper {
  bool started = false;
  Language shown = Language::English;
  GameSettings::Subscription changes;
};

void show(Engine& engine, LanguageKeeper& keeper, Language language) {
  keeper.shown = language;
  engine.ui().setCatalogue(catalogueFor(engine, language));
}

}  // namespace

std::shared_ptr<const Catalogue> catalogueFor(Engine& engine, Language shipped) {
  if (shipped == Language::English || shipped == Language::Automatic) return nullptr;
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Catalogue>> read;  // by file
  const std::string code(languageRow(shipped).code);
  const std::string file = "locale/" + code + ".mo";
  const std::string key = engine.resources().assetDir() + "/" + file;
  const std::lock_guard lock(mutex);
  if (auto it = read.find(key); it != read.end()) return it->second;
  std::optional<std::string> bytes = engine.resources().readAsset(file);
  if (!bytes && *SKY_LOCALE_DIR)
    bytes = readPlainFile(std::string(SKY_LOCALE_DIR) + "/" + code + ".mo");
  std::shared_ptr<const Catalogue> out;
  if (!bytes) {
    engine.log().error("no catalogue for " + code + " (" + key + "): the texts stay English");
  } else {
    std::string problem;
    if (auto c = Catalogue::fromMo(*bytes, problem))
      out = std::make_shared<const Catalogue>(std::move(*c));
    else
      engine.log().error("the catalogue " + key + " cannot be read: " + problem +
                         "; the texts stay English");
  }
  read.emplace(key, out);
  return out;
}

void keepLanguage(Engine& engine) {
  LanguageKeeper& keeper = engine.state<LanguageKeeper>();
  if (keeper.started) return;
  keeper.started = true;
  engine.ui().setNames(names(), kNamePrefixes);
  show(engine, keeper, languageInForce(GameSettings::get().language));
  keeper.changes = GameSettings::listen([&engine, &keeper](const Settings& s) {
    const Language now = languageInForce(s.language);
    if (now != keeper.shown) show(engine, keeper, now);
  });
}

bool isName(const std::string& text) {
  for (const std::string& n : kWholeNames)
    if (text == n) return true;
  for (const std::string& n : names())
    if (text == n) return true;
  for (const std::string& p : kNamePrefixes)
    if (text.rfind(p, 0) == 0) return true;
  return false;
}

}  // namespace sky
