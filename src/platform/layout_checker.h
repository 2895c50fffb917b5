// The checks of a layout that need the built scene (a button's target offers its messages):
// a component's check() refuses what is wrong through fail(), which names the layout's file,
// the component's JSON path and the field.
#pragma once

#include <map>
#include <string>

namespace derrick {

class Component;

class LayoutChecker {
 public:
  LayoutChecker(std::string file) : file_(std::move(file)) {}
  [[noreturn]] void fail(const Component& c, const std::string& field,
                         const std::string& what) const;
  void setPath(const Component* c, std::string path) { paths_[c] = std::move(path); }

 private:
  std::string file_;
  std::map<const Component*, std::string> paths_;
};

}  // namespace derrick
