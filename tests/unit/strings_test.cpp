// The game's words: which table a device's language gets, that every table says everything
// English says (with the same {values}), that no layout keeps English of its own, and how
// lines are set (Arabic joined and turned, Japanese broken where it may be).
#include "platform/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "platform/text_lines.h"

namespace derrick {
namespace {

const std::filesystem::path kStrings = std::filesystem::path(DERRICK_SOURCE_ASSETS) / "strings";

TEST(Strings, ADeviceLanguageGetsItsTableItsBaseASiblingOrEnglish) {
  const std::vector<std::string> have = {"ar", "de", "en", "es", "pt-BR"};
  struct Case {
    const char* wanted;
    const char* shown;
  };
  for (Case c : std::initializer_list<Case>{{"de", "de"},
                                            {"de_AT.UTF-8", "de"},
                                            {"de-CH@euro", "de"},
                                            {"pt_BR.UTF-8", "pt-BR"},
                                            {"PT-br", "pt-BR"},
                                            {"pt_PT", "pt-BR"},
                                            {"pt", "pt-BR"},
                                            {"ar_EG.UTF-8", "ar"},
                                            {"sv_SE", "en"},
                                            {"", "en"},
                                            {"C", "en"},
                                            {"POSIX", "en"},
                                            {"C.UTF-8", "en"},
                                            {"../../etc/passwd", "en"},
                                            {"de/../../x", "en"},
                                            {"d", "en"}})
    EXPECT_EQ(Strings::choose(c.wanted, have), c.shown) << c.wanted;
}

TEST(Strings, LookupsFallBackToEnglishAndFillInValues) {
  Strings s;
  ASSERT_TRUE(s.load(kStrings, "de_DE.UTF-8"));
  EXPECT_EQ(s.language(), "de");
  EXPECT_EQ(s.text("exit.question"), "Spiel verlassen?");
  EXPECT_EQ(s.text("check.locked", {{"seconds", "20"}}), "Zu viele Versuche. Bitte 20 s warten.");
  EXPECT_EQ(s.text("no.such.key"), "no.such.key");
  ASSERT_TRUE(s.load(kStrings, "ar"));
  EXPECT_TRUE(s.rightToLeft());
  ASSERT_TRUE(s.load(kStrings, "ja"));
  EXPECT_EQ(s.fontFamily(), FontFamily::NotoCjkJapanese);
  ASSERT_TRUE(s.load(kStrings, "ko-KR"));
  EXPECT_EQ(s.fontFamily(), FontFamily::NotoCjkKorean);
  // A folder of strings without English is damaged; no folder at all is assets without words.
  EXPECT_FALSE(s.load(std::filesystem::path(DERRICK_TEST_FIXTURES) / "kit", "de"));
  EXPECT_TRUE(s.load(std::filesystem::path(DERRICK_TEST_FIXTURES) / "kit" / "strings", "de"));
  EXPECT_EQ(s.text("exit.question"), "exit.question");
}

std::set<std::string> values(const std::string& text) {
  std::set<std::string> out;
  static const std::regex value(R"(\{[a-z]+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), value);
       it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

nlohmann::ordered_json read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::ordered_json::parse(in);
}

TEST(Strings, EveryTableSaysWhatEnglishSaysWithTheSameValues) {
  const auto english = read(kStrings / "en.json");
  const auto languages = Strings::available(kStrings);
  for (const char* needed :
       {"ar", "de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt-BR", "ru", "tr"})
    EXPECT_NE(std::find(languages.begin(), languages.end(), needed), languages.end()) << needed;
  for (const std::string& lang : languages) {
    const auto table = read(kStrings / (lang + ".json"));
    for (const auto& [key, text] : english.items()) {
      ASSERT_TRUE(table.contains(key)) << lang << " has no \"" << key << "\"";
      const std::string said = table[key].get<std::string>();
      EXPECT_FALSE(said.empty()) << lang << ": " << key;
      EXPECT_EQ(values(said), values(text.get<std::string>())) << lang << ": " << key;
    }
    for (const auto& [key, text] : table.items())
      EXPECT_TRUE(english.contains(key)) << lang << " has \"" << key << "\", which English has not";
  }
}

// A layout's texts are the table's: a Text with words of its own would stay English.
void findOwnWords(const nlohmann::json& node, const std::string& file, const std::string& path) {
  if (node.is_object()) {
    if (node.value("type", "") == "Text") {
      EXPECT_FALSE(node.contains("text")) << file << path << " has words of its own";
    }
    for (const auto& [k, v] : node.items()) findOwnWords(v, file, path + "/" + k);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      findOwnWords(node[i], file, path + "/" + std::to_string(i));
  }
}

TEST(Strings, NoLayoutOfTheGameHasWordsOfItsOwn) {
  auto layouts = std::filesystem::path(DERRICK_SOURCE_ASSETS) / "layouts";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(layouts)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    findOwnWords(nlohmann::json::parse(in), entry.path().filename().string(), "");
  }
}

TEST(TextLines, ArabicLettersJoinAndLamAlefIsOneLetter) {
  // beh alef beh: initial beh, final alef (alef joins only to its right), isolated beh.
  EXPECT_EQ(shapeArabic(U"\u0628\u0627\u0628"), U"\uFE91\uFE8E\uFE8F");
  // lam alef alone, and after a joining letter.
  EXPECT_EQ(shapeArabic(U"\u0644\u0627"), U"\uFEFB");
  EXPECT_EQ(shapeArabic(U"\u0628\u0644\u0627"), U"\uFE91\uFEFC");
  // A space ends a word: each side takes its own forms.
  EXPECT_EQ(shapeArabic(U"\u0628\u0628 \u0628"), U"\uFE91\uFE90 \uFE8F");
  EXPECT_EQ(shapeArabic(U"abc"), U"abc");
}

TEST(TextLines, RightToLeftRunsTurnAndNumbersAndLatinKeepTheirOrder) {
  struct Case {
    std::u32string line, drawn;
    bool rightToLeft;
  };
  for (const Case& c : std::initializer_list<Case>{
           {U"\u0627\u0628 \u062C\u062F", U"\u062F\u062C \u0628\u0627", true},
           // A number inside right-to-left words reads left to right.
           {U"\u0627 10 \u0628", U"\u0628 10 \u0627", true},
           {U"\u0627 Derrick \u0628.", U".\u0628 Derrick \u0627", true},
           // Latin words of a left-to-right line stay; a right-to-left word in it turns.
           {U"ab \u0627\u0628 cd", U"ab \u0628\u0627 cd", false},
           {U"57 + 68 = ?", U"57 + 68 = ?", false},
           // Brackets face the right way.
           {U"\u0627 (\u0628)", U"(\u0628) \u0627", true}})
    EXPECT_EQ(encodeUtf8(drawingOrder(c.line, c.rightToLeft)), encodeUtf8(c.drawn))
        << encodeUtf8(c.line);
}

TEST(TextLines, LinesBreakAtSpacesAndBetweenJapaneseLettersButNotBeforeAStop) {
  auto chars = [](const std::string& s) { return static_cast<float>(decodeUtf8(s).size()); };
  EXPECT_EQ(setLines("one two three", 7, false, chars),
            (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(setLines("one\ntwo", 0, false, chars), (std::vector<std::string>{"one", "two"}));
  // Four to a line, but the stop never starts one: it goes with the letter before.
  EXPECT_EQ(setLines("あいうえお。かき", 4, false, chars),
            (std::vector<std::string>{"あいうえ", "お。かき"}));
  // A word longer than the line is broken between its letters.
  EXPECT_EQ(setLines("abcdefgh", 3, false, chars), (std::vector<std::string>{"abc", "def", "gh"}));
  // Right-to-left lines come out turned, each on its own.
  EXPECT_EQ(setLines("\u0627\u0627 \u0627\u0627", 2, true, chars).size(), 2u);
}

TEST(TextLines, BrokenUtf8BecomesReplacementMarks) {
  EXPECT_EQ(decodeUtf8("a\xC3"), U"a\uFFFD");
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong slash
  EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
  EXPECT_EQ(encodeUtf8(decodeUtf8("Ünïcødé 日本")), "Ünïcødé 日本");
}

}  // namespace
}  // namespace derrick
