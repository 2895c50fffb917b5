// The chain of seventeen scenes by build index and the script each scene carries.
// The layout of scene N is assets/layouts/NN-*.json.
#pragma once

#include <array>
#include <string_view>

namespace derrick {

struct SceneEntry {
  int buildIndex;
  std::string_view script;  // the component type of the scene's script
};

inline constexpr int kSceneCount = 17;

enum SceneIndex : int {
  kMenuScene = 0,
  kSelectionScene = 1,
  kLandDrillingScene = 2,
  kLandCraneScene = 3,
  kLandMachineScene = 4,
  kLandPumpScene = 5,
  kLandTankerScene = 6,
  kConvoyScene = 7,
  kRefineryUnloadScene = 8,
  kRefineryValvesScene = 9,
  kDeliveryScene = 10,
  kShipPassageScene = 11,
  kOffshoreRigScene = 12,
  kOffshorePipeScene = 13,
  kOffshoreWrenchScene = 14,
  kOffshorePumpScene = 15,
  kFinaleScene = 16,
};

inline constexpr std::array<SceneEntry, kSceneCount> kScenes = {{
    {0, "MainMenu"},
    {1, "Sel"},
    {2, "s1"},
    {3, "s2"},
    {4, "s3"},
    {5, "s4"},
    {6, "s5"},
    {7, "s6"},
    {8, "s7"},
    {9, "s8"},
    {10, "s9"},
    {11, "s10"},
    {12, "s11"},
    {13, "s12"},
    {14, "s13"},
    {15, "s14"},
    {16, "s15_final"},
}};

}  // namespace derrick
