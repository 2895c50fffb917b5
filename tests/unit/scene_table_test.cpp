/*
 * Checks that kScenes stays in order: entry i has buildIndex i.
 */
#include "shell/scene_table.h"

#include <gtest/gtest.h>

namespace derrick {

TEST(SceneTable, EveryBuildIndexInOrder) {
  for (int i = 0; i < kSceneCount; ++i) EXPECT_EQ(kScenes[i].buildIndex, i);
}

}  // namespace derrick
