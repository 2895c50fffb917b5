/*
 * Finds the words for a key in the table of one language, with English beneath it. load() turns
 * the language asked for into a table name through choose(), which normalises the tag and matches
 * it against the file names available() lists. It reads English first and the other language after
 * it, then sets direction and font from the part of the tag before its hyphen. text() looks in
 * table_ and then in english_, so table_ stays empty while English is shown. strings() holds the
 * one shared object and loads it again when the assets folder differs from the one last loaded.
 */
#include "platform/strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets.h"
#include "platform/small_file.h"

namespace derrick {

namespace {

constexpr std::size_t kStringsFileLimit = 1u << 20;

// Languages written from right to left.
const std::set<std::string, std::less<>> kRightToLeft = {"ar", "dv", "fa", "he", "ps",
                                                         "sd", "ug", "ur", "yi"};

// "pt-BR" gives "pt"; a tag without a hyphen comes back whole, because substr takes npos as "to
// the end".
std::string base(std::string_view tag) { return std::string(tag.substr(0, tag.find('-'))); }

// Reads one table; false with why when it cannot be used.
bool readTable(const std::filesystem::path& file,
               std::map<std::string, std::string, std::less<>>& out, std::string& why) {
  SmallFile f = readSmallFile(file, kStringsFileLimit);
  if (f.status != SmallFile::Read) {
    why = file.string() + ": " + f.error;
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(f.text);
  } catch (const nlohmann::json::exception& e) {
    why = file.string() + ": not JSON: " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    why = file.string() + ": expected an object of keys and texts";
    return false;
  }
  // Entries go into out as they are read, so a value that is no text leaves the earlier keys
  // behind. load() clears table_ after such a failure for this reason.
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      why = file.string() + ": \"" + key + "\": expected a text";
      return false;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace

std::string Strings::normalise(std::string_view tag) {
  // The encoding and the modifier say nothing of the language.
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return {};
  std::string out;
  std::size_t part = 0, length = 0;
  for (char c : tag) {
    if (c == '_' || c == '-') {
      // An empty part, as in "de--DE" or a leading hyphen, makes the whole tag invalid.
      if (length == 0) return {};
      out += '-';
      ++part;
      length = 0;
      continue;
    }
    // length grows here, before the case is chosen below, so it is 1 at the first letter of a
    // part. A part of more than eight characters is refused.
    if (!std::isalnum(static_cast<unsigned char>(c)) || ++length > 8) return {};
    // Language in lower case, a two-letter region in upper case ("pt-BR"), a script in
    // title case ("zh-Hant").
    if (part == 0)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else
      c = static_cast<char>(length == 1 ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
    out += c;
  }
  // Catches a tag that ends in a separator, such as "de-".
  if (length == 0) return {};
  // A language is two or three letters.
  std::size_t first = out.find('-');
  std::string_view lang = std::string_view(out).substr(0, first);
  if (lang.size() < 2 || lang.size() > 3 || !std::all_of(lang.begin(), lang.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
      }))
    return {};
  // Regions of two letters in upper case: "pt-BR", not "pt-Br".
  std::string fixed;
  std::size_t at = 0;
  // "zh_hant_tw" arrives here as "zh-Hant-Tw" and leaves as "zh-Hant-TW". min() turns a missing
  // hyphen into the end of the string, so the last piece sets at past the size and ends the loop.
  while (at <= out.size()) {
    std::size_t end = std::min(out.find('-', at), out.size());
    std::string piece = out.substr(at, end - at);
    if (at > 0 && piece.size() == 2)
      for (char& c : piece) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    fixed += (at > 0 ? "-" : "") + piece;
    at = end + 1;
  }
  return fixed;
}

std::vector<std::string> Strings::available(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string tag = entry.path().stem().string();
    // load() builds the file name from the tag, so only names already in normal form count:
    // "pt_BR.json" is passed over, since its tag would be "pt-BR".
    if (normalise(tag) == tag) out.push_back(tag);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Strings::choose(std::string_view wanted, const std::vector<std::string>& available) {
  std::string tag = normalise(wanted);
  auto have = [&](std::string_view t) {
    return std::find(available.begin(), available.end(), t) != available.end();
  };
  if (tag.empty()) return kEnglish;
  if (have(tag)) return tag;
  std::string b = base(tag);
  if (have(b)) return b;
  // The first match wins, and available() sorts its list, so among several regions the
  // alphabetically first is taken. A plain "de" also finds "de-AT" this way.
  for (const auto& a : available)
    if (base(a) == b) return a;
  return kEnglish;
}

bool Strings::load(const std::filesystem::path& dir, std::string_view wanted, std::string* why) {
  // Both are recorded before anything can fail: strings() compares loadedFrom_ with the current
  // folder, and would otherwise load again at each call after a failure.
  wanted_ = std::string(wanted);
  loadedFrom_ = dir.string();
  table_.clear();
  english_.clear();
  language_ = kEnglish;
  std::string fault;
  // Assets with no words at all (a test's scenes) show texts as they are written; the
  // game's layouts then refuse their keys at load.
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) {
    rightToLeft_ = false;
    font_ = FontFamily::DejaVu;
    return true;
  }
  if (!readTable(dir / "en.json", english_, fault)) {
    if (why) *why = fault;
    rightToLeft_ = false;
    font_ = FontFamily::DejaVu;
    return false;
  }
  std::string pick = choose(wanted, available(dir));
  if (pick != kEnglish && !readTable(dir / (pick + ".json"), table_, fault)) {
    std::fprintf(stderr, "derrick: the texts in %s cannot be shown, English is: %s\n", pick.c_str(),
                 fault.c_str());
    // Drops the keys read before the fault, so that a damaged table does not mix with English.
    table_.clear();
    pick = kEnglish;
  }
  language_ = pick;
  std::string b = base(pick);
  rightToLeft_ = kRightToLeft.count(b) > 0;
  font_ = b == "ja"   ? FontFamily::NotoCjkJapanese
          : b == "ko" ? FontFamily::NotoCjkKorean
                      : FontFamily::DejaVu;
  return true;
}

// The reference points into a map, so one taken from table_ or english_ lasts only until the next
// load(). Unknown keys are kept in a static map to give them a lasting reference too.
const std::string& Strings::text(std::string_view key) const {
  if (auto it = table_.find(key); it != table_.end()) return it->second;
  if (auto it = english_.find(key); it != english_.end()) return it->second;
  // Unknown keys come back as themselves (layouts refuse them at load).
  static std::map<std::string, std::string, std::less<>> unknown;
  auto it = unknown.find(key);
  if (it == unknown.end()) it = unknown.emplace(std::string(key), std::string(key)).first;
  return it->second;
}

std::string Strings::text(
    std::string_view key,
    std::initializer_list<std::pair<std::string_view, std::string>> values) const {
  std::string out = text(key);
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search goes on after the inserted value, so a value that contains its own mark is not
    // replaced again and the loop ends. With seconds = "10", "Wait {seconds} s" becomes "Wait 10
    // s".
    for (std::size_t at = out.find(mark); at != std::string::npos;
         at = out.find(mark, at + value.size()))
      out.replace(at, mark.size(), value);
  }
  return out;
}

bool Strings::has(std::string_view key) const {
  return english_.count(key) > 0 || table_.count(key) > 0;
}

// load() gets a copy of wanted_ because it takes a view and assigns wanted_ first; a view of the
// member itself could dangle by the time choose() reads it.
Strings& strings() {
  static Strings s;
  // Another assets folder (tests change it) has words of its own, in the language asked for.
  if (!assetsDir().empty() && s.loadedFrom_ != (assetsDir() / "strings").string())
    s.load(assetsDir() / "strings", std::string(s.wanted_));
  return s;
}

std::string deviceLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first variable with a value decides even when it normalises to nothing: LC_ALL=C gives
    // an empty tag although LANG may name a language.
    if (v && *v) return Strings::normalise(v);
  }
  return {};
}

}  // namespace derrick
