// The site selection (scene 1): a sign drops in and sways, the land and sea buttons pop up
// and pulse; a tap kills both buttons and runs the loading bar, and once it is full the
// interstitial is asked for and, a little later, the chosen chapter's first scene loads.
#pragma once

#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class Sel : public SceneScript {
 public:
  static constexpr int kLand = 1, kSea = 2;
  static constexpr double kLoadDelay = 0.8;

  // The chosen chapter: 1 land, 2 sea; set by every tap before it is used.
  static int checkLevel;
  LoadingBar loading;

  const MethodTable& methods() const override;
  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;

  void shwSelection();
  void Btns();
  void playLand();
  void playSea();
  void tapSel(int num);
  void loadLandLevel();
  void loadSeaLevel();
  void showad() {}
  // The back key's way out of the selection: back to the menu.
  void home();

 private:
  void barFull();
};

}  // namespace derrick
