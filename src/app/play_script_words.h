// How the play-script runner writes numbers and names in what it says.
#pragma once

#include <sstream>
#include <string>

#include "platform/message_text.h"

namespace derrick {

inline std::string num(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

// A name as the script gave it, cut short when it is long (a script may hold a name of
// megabytes).
inline std::string inQuotes(const std::string& s) { return "\"" + cutForMessage(s) + "\""; }

}  // namespace derrick
