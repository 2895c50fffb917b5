// How the play-script runner writes numbers and names in what it says.
#pragma once

#include <sstream>
#include <string>

namespace derrick {

inline std::string num(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace derrick
