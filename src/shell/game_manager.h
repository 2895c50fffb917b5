// The counters and flags shared between scenes, and between a scene script and its drag
// components and trigger handlers. One plain object for the whole process, made on first
// use; nothing resets it as a whole (each scene resets the counters it owns at its start).
#pragma once

namespace derrick {

struct GameManager {
  int holeCol = 0;           // the hole being drilled in the land drilling scene
  int nailCount = 0;         // the nail being set in the land drilling scene
  int pipeCount = 0;         // the pipe being handed out (land crane and offshore pipe scenes)
  int partCount = 0;         // the machine part being fitted
  int colCount = 0;          // the bolt being tightened
  bool cranesCheck = true;   // the crane scene is in its crane phase (false: the digger's)
  bool wrenchCheck = false;  // the wrench loosens; later: the offshore chapter was played
  int currentaddnumber = 0;  // how often the rate-us box was asked for in this process

  static GameManager& Instance();
};

}  // namespace derrick
