// The chain of scenes by build index and the script each scene carries: the one place that
// says how many scenes there are (every bound on a build index comes from kSceneCount).
// The layout of scene N is assets/layouts/NN-*.json; its code is its room under
// src/scenes/<chapter>/<word>/.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace derrick {

struct SceneEntry {
  int buildIndex;
  std::string_view script;  // the component type of the scene's script
  // The scenes its ways on lead to (-1: none), the way home and a replay apart.
  std::array<int, 2> leadsTo = {-1, -1};
};

// Named after what the player does in each scene.
enum SceneIndex : int {
  kMenuScene = 0,
  kSelectionScene = 1,
  kLandDrillingScene = 2,       // drilling, nails and hammer; wires and the signal survey
  kLandCraneScene = 3,          // cranes and digging; cement and pipes
  kMachineAssemblyScene = 4,    // the machine assembled and bolted
  kLandTankerScene = 5,         // the pump fills a tanker
  kLandControlPanelScene = 6,   // two holes drilled, the control panel, the rate-us box
  kConvoyScene = 7,             // the tanker convoy through traffic
  kStorageTankValvesScene = 8,  // the storage tank valves
  kTankerUnloadingScene = 9,    // the tanker unloaded
  kFuelDeliveryScene = 10,      // the fuel delivered
  kShipPassageScene = 11,       // the ship passage between the rocks
  kSeaSignalSurveyScene = 12,   // the sea signal survey
  kOffshoreDrillingScene = 13,  // offshore drilling
  kRigAssemblyScene = 14,       // the rig assembly
  kOffshoreLoadingScene = 15,   // offshore loading
  kFinaleScene = 16,
};

inline constexpr auto kScenes = std::to_array<SceneEntry>({
    {0, "MainMenu", {1, -1}},
    {1, "Sel", {2, 11}},
    {2, "s1", {3, -1}},
    {3, "s2", {4, -1}},
    {4, "s3", {5, -1}},
    {5, "s4", {6, -1}},
    {6, "s5", {7, -1}},
    {7, "s6", {8, -1}},
    {8, "s7", {9, -1}},
    {9, "s8", {10, -1}},
    {10, "s9", {16, -1}},
    {11, "s10", {12, -1}},
    {12, "s11", {13, -1}},
    {13, "s12", {14, -1}},
    {14, "s13", {15, -1}},
    {15, "s14", {7, -1}},
    {16, "s15_final", {0, 1}},
});

inline constexpr int kSceneCount = static_cast<int>(kScenes.size());
inline constexpr int kLastScene = kSceneCount - 1;

// The scenes that scene n's ways on lead to (a page makes their art ahead).
inline std::vector<int> scenesLedTo(int scene) {
  std::vector<int> next;
  if (scene >= 0 && scene < kSceneCount)
    for (int n : kScenes[static_cast<size_t>(scene)].leadsTo)
      if (n >= 0) next.push_back(n);
  return next;
}

// Each entry sits at its own build index.
constexpr bool scenesInOrder() {
  for (int i = 0; i < kSceneCount; ++i)
    if (kScenes[static_cast<size_t>(i)].buildIndex != i) return false;
  return true;
}
static_assert(scenesInOrder(), "kScenes lists the scenes by build index, from 0");

}  // namespace derrick
