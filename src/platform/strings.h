// Every word the game shows, in the player's language: one table of strings per language,
// assets/strings/LANG.json (a flat JSON object of key -> text, UTF-8), looked up by key
// wherever a text is set. The language comes from the device (or --lang); a language the
// game has no table for falls back to its base ("de-AT" -> "de"), then to another region of
// the same language ("pt-PT" -> "pt-BR"), then to English. A key that a table lacks is shown
// in English, so a half-finished translation still plays.
//
//   strings().load(assetsDir() / "strings", deviceLanguage());
//   text.text = tr("exit.question");
//   message.text = tr("check.locked", {{"seconds", "10"}});
//
// Loaded once at start; lookups read it only (one thread, no locks).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace derrick {

// The face a language's text is set in: DejaVu Sans for the Latin, Cyrillic and Arabic
// scripts, Noto Sans CJK (its Japanese or its Korean face) for Japanese and Korean.
enum class FontFamily { DejaVu, NotoCjkJapanese, NotoCjkKorean };

class Strings {
 public:
  static constexpr const char* kEnglish = "en";

  // Loads the table for `wanted` (a language tag, "pt-BR", "de_DE.UTF-8"; empty: English)
  // from dir, and English beside it for what the table lacks. Returns false, with why,
  // when English itself cannot be read (the game's files are damaged); a damaged table of
  // another language is said once on standard error and English is shown. Without the
  // folder there are no words (assets of a test's own).
  bool load(const std::filesystem::path& dir, std::string_view wanted, std::string* why = nullptr);

  // The text of key: the language's, else English's; an unknown key comes back as itself.
  const std::string& text(std::string_view key) const;
  // The text with each {name} replaced by its value.
  std::string text(std::string_view key,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) const;
  bool has(std::string_view key) const;

  // The language shown ("en", "pt-BR"), and how it is written.
  const std::string& language() const { return language_; }
  bool rightToLeft() const { return rightToLeft_; }
  FontFamily fontFamily() const { return font_; }

  // The languages dir has tables for ("ar", "de", ... "pt-BR"), sorted.
  static std::vector<std::string> available(const std::filesystem::path& dir);
  // The table of available to show for wanted: exact, base, a sibling region, else "en".
  static std::string choose(std::string_view wanted, const std::vector<std::string>& available);
  // "de_DE.UTF-8@euro" -> "de-DE", "PT-br" -> "pt-BR"; empty for "C", "POSIX" or anything
  // that is no language tag (so a tag can never name a path outside the strings folder).
  static std::string normalise(std::string_view tag);

 private:
  friend Strings& strings();
  std::map<std::string, std::string, std::less<>> table_, english_;
  std::string language_ = kEnglish;
  bool rightToLeft_ = false;
  FontFamily font_ = FontFamily::DejaVu;
  std::string wanted_;  // the language asked for
  // Where the English of the moment came from. A string: assigning one path over another
  // here read past a buffer under AddressSanitizer with GCC 12's library.
  std::string loadedFrom_;
};

// The process's table, for the assets folder of the moment: when the folder changes (tests
// change it) the table is read again from it, in the language last asked for (English until
// load() is called).
Strings& strings();

inline const std::string& tr(std::string_view key) { return strings().text(key); }
inline std::string tr(std::string_view key,
                      std::initializer_list<std::pair<std::string_view, std::string>> values) {
  return strings().text(key, values);
}

// The language the device asks for: LC_ALL, then LC_MESSAGES, then LANG, the first that is
// set and not empty ("C" and "POSIX" ask for none). Normalised; empty when none.
std::string deviceLanguage();

}  // namespace derrick
