// Full screen: the player's key and the game's wish, whichever changed last.
#include <gtest/gtest.h>

#include "platform/sdl/full_screen.h"

namespace derrick {

TEST(SdlFullScreen, ThePlayersKeyAndTheGamesChangesOfMind) {
  FullScreenChoice choice(false);
  EXPECT_FALSE(choice.follow(false));
  choice.playerToggle();
  EXPECT_TRUE(choice.follow(false));  // the menu's "off" again is no change: the key holds
  EXPECT_TRUE(choice.follow(false));
  EXPECT_TRUE(choice.follow(true));    // the game asks for it: still on
  EXPECT_FALSE(choice.follow(false));  // the game turns it off: off
  choice.playerToggle();
  choice.playerToggle();
  EXPECT_FALSE(choice.follow(false));
}

}  // namespace derrick
