// The counters of the rig assembly scene that its drag component reads and raises. They
// live for the whole process; the scene script of that scene derives from this struct so
// that they are its own class statics (s13::screwCheck), and resets them at its start.
#pragma once

namespace derrick {

struct s13Counters {
  static inline int screwCheck = 0;  // the bolt being loosened
  static inline int newParts = 1;    // the new part being fitted ("part"+n+n)
  static inline int screwCount = 0;  // the screw being inserted
  static inline int screwTight = 0;  // the screw being tightened
};

}  // namespace derrick
