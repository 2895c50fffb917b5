/*
 * Provides the shared GameManager, constructed on the first call to Instance.
 */
#include "shell/game_manager.h"

namespace derrick {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

}  // namespace derrick
