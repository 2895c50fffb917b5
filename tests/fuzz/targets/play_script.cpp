// The play-script parser: any text is parsed or refused with its line, never more.
#include "app/play_script.h"

#include "fuzz_input.h"

namespace derrick::fuzz {

void one(const std::string& text) {
  try {
    PlayScript script = parsePlayScriptText(text, "fuzz.play");
    for (const Command& c : script.commands) require(c.line >= 1);
  } catch (const ScriptError&) {
  }
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
