// The settings file's reader: any text is read or called damaged, and what it reads, the
// writer writes so that it reads back the same and fits a settings file.
#include "fuzz_input.h"
#include "platform/settings_file.h"

namespace derrick::fuzz {

void one(const std::string& text) {
  SettingsText read = readSettingsText(text);
  require(read.fine == read.why.empty());
  if (!read.fine) return;
  SettingsText back = readSettingsText(settingsText(read.values));
  require(back.fine && back.values == read.values);
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
