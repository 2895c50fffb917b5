// What a message quotes of the input it refuses is cut short: a damaged file or a script
// may hold a token of megabytes, and a refusal names it in a line, not in megabytes.
//
//   fail("unknown command " + cutForMessage(word));
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace derrick {

inline constexpr std::size_t kQuotedLimit = 80;  // bytes of a token a message shows

// The text as it is when it is at most `most` bytes; else its first bytes (never half a
// UTF-8 character) and how long it is: "abcd... (15728640 bytes)".
std::string cutForMessage(std::string_view text, std::size_t most = kQuotedLimit);

}  // namespace derrick
