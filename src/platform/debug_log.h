// The game's debug log: fixed texts written by the scene scripts. It goes to standard
// output (one line per call, exactly the text) and to every listener (the play-script runner
// counts lines).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace derrick {

void debugLog(std::string_view text);

class DebugLog {
 public:
  using Listener = std::function<void(const std::string&)>;
  void write(std::string_view text);
  // Returns a number to stop listening by (a listener must not outlive what it captures).
  int listen(Listener l) {
    listeners_.push_back({++lastId_, std::move(l)});
    return lastId_;
  }
  void unlisten(int id) {
    std::erase_if(listeners_, [&](const auto& e) { return e.first == id; });
  }
  bool echo = true;  // to standard output

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

DebugLog& debugLogger();

}  // namespace derrick
