// A recording's header: read or refused, and what is read is written back the same way.
#include "app/recording_header.h"

#include "app/play_script.h"
#include "fuzz_input.h"

namespace derrick::fuzz {

void one(const std::string& text) {
  std::optional<RecordingHeader> header;
  try {
    header = readRecordingHeader(text, "fuzz.play");
  } catch (const ScriptError&) {
    return;
  }
  if (!header) return;
  std::string again;
  for (const std::string& line : headerLines(*header)) again += line + "\n";
  require(readRecordingHeader(again, "again.play") == header);
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
