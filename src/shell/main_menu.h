// The main menu (scene 0): the logo drops in and pulses, the clouds drift, "Play" slides in
// and rocks, the music starts, and the privacy notice is asked for once per installation
// before the advertising service is started. "Play" bursts and opens the site selection.
#pragma once

#include "shell/scene_script.h"

namespace derrick {

class MainMenu : public SceneScript {
 public:
  static constexpr const char* kShownOnceKey = "PrivacyPanelShownOnce";
  static constexpr const char* kConsentKey = "ConsentSet";
  static constexpr double kBannerDelay = 1.1;
  static constexpr double kPlayDelay = 0.8;

  // The advertising service has not yet been started by the menu in this process.
  static bool first;
  // The privacy-consent panel, shown and hidden through its active flag.
  ObjectId privacyBtnCheck;

  const MethodTable& methods() const override;
  void configure(FieldReader& f) override;
  void awake() override;
  void start() override;
  void update() override { beginFrame(); }

  void shwChar();
  void shwBtns();
  void Btns();
  void playBtn();
  void play();
  void loadLevel();
  void okBtn();
  void privacyBtn();
  void ShowBanner();
  void rate() {}

 private:
  GameObject& panel() const;
  static bool consentGiven();
};

}  // namespace derrick
