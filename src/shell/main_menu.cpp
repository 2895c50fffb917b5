/*
 * Runs the menu as a chain of tweens and delayed calls, each naming the method that comes next:
 * the logo lands, starts to pulse and sends in "Play", which gets its effect and idle hint on
 * arrival. Stored consent decides whether awake() opens the buttons or okBtn() has to. Either
 * start() or okBtn() initialises the ads, and the static flag `first` stops later visits to the
 * menu from doing it again.
 */
#include "shell/main_menu.h"

#include "kit/button_effect.h"
#include "kit/idle_hint.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/object_missing.h"
#include "platform/services.h"
#include "shell/exit_dialog.h"
#include "shell/scene_table.h"

namespace derrick {

DERRICK_COMPONENT(MainMenu);

bool MainMenu::first = true;

const MethodTable& MainMenu::methods() const {
  // Tweens and callLater find these methods by string, so a renamed entry breaks the chain.
  static const auto table = MethodTable::of<MainMenu>({
      {"shwChar", &MainMenu::shwChar},
      {"shwBtns", &MainMenu::shwBtns},
      {"Btns", &MainMenu::Btns},
      {"playBtn", &MainMenu::playBtn},
      {"play", &MainMenu::play},
      {"loadLevel", &MainMenu::loadLevel},
      {"okBtn", &MainMenu::okBtn},
      {"privacyBtn", &MainMenu::privacyBtn},
      {"ShowBanner", &MainMenu::ShowBanner},
      {"rate", &MainMenu::rate},
  });
  return table;
}

void MainMenu::configure(FieldReader& f) { f.readRef("privacyBtnCheck", privacyBtnCheck); }

// Throws when the layout's reference does not resolve, so callers need no null test.
GameObject& MainMenu::panel() const {
  if (GameObject* o = resolve(privacyBtnCheck)) return *o;
  throw ObjectMissing("the menu has no privacy panel");
}

bool MainMenu::consentGiven() { return engine().settings().getInt(kShownOnceKey, 0) == 1; }

// Before anything of the scene starts: with consent given, the panel never shows and the
// buttons are live from the first frame. Without it the layout's state stands (panel up,
// both buttons dead), so accepting is the only thing possible.
void MainMenu::awake() {
  if (!consentGiven()) return;
  panel().setActive(false);
  enableButton("privacybtn");
  enableButton("Play");
}

void MainMenu::start() {
  beginSceneStart();
  app().fullScreen = false;
  playSoundUnlessPlaying("BgSound");
  moveTo("logo", thenHere("shwChar").x(-2.01).y(0.77).time(1).ease(Ease::easeOutBounce));
  // The clouds share one target x; their different heights and delays keep them from moving as
  // one.
  moveTo("cloud1",
         TweenArgs().x(-9.2).y(2.8).speed(1).delay(0.1).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud2",
         TweenArgs().x(-9.2).y(2.73).speed(1).delay(0.5).ease(Ease::linear).loop(Loop::loop));
  moveTo("cloud3",
         TweenArgs().x(-9.2).y(2.59).speed(1).delay(0.9).ease(Ease::linear).loop(Loop::loop));
  if (consentGiven() && first) {
    first = false;
    ads().initialise();
  }
  callLater("ShowBanner", kBannerDelay);
}

void MainMenu::shwChar() {
  scaleTo("logo",
          TweenArgs().x(1.05).y(0.95).time(0.5).ease(Ease::easeInOutSine).loop(Loop::pingPong));
  shwBtns();
}

void MainMenu::shwBtns() {
  moveTo("Play",
         thenHere("Btns").x(-0.53).y(-1.82).local().time(1).delay(0.1).ease(Ease::easeOutElastic));
}

void MainMenu::Btns() {
  addComponent<ButtonEffect>(find("Play"));
  IdleHint::awaitPress("Play");  // shown only while the button is live
}

void MainMenu::playBtn() { playParticles("hit"); }

void MainMenu::play() {
  IdleHint::awaitNothing();  // the way on is taken
  // The delay leaves the burst from playBtn() time to be seen before the scene goes.
  callLater("loadLevel", kPlayDelay);
}

void MainMenu::loadLevel() { loadScene(kSelectionScene); }

void MainMenu::okBtn() {
  Settings& settings = engine().settings();
  // False when the panel was reopened through privacyBtn(): consent is already stored, so
  // accepting again only closes the panel.
  if (!settings.has(kShownOnceKey)) {
    first = false;
    settings.setInt(kConsentKey, 1);
    settings.setInt(kShownOnceKey, 1);
    ads().initialise();
    callLater("ShowBanner", kBannerDelay);
  }
  panel().setActive(false);
  enableButton("privacybtn");
  enableButton("Play");
  ExitDialog::exitcheck = true;
}

// Undoes the last four steps of okBtn(); the two must stay in step.
void MainMenu::privacyBtn() {
  panel().setActive(true);
  disableButton("privacybtn");
  disableButton("Play");
  ExitDialog::exitcheck = false;
}

void MainMenu::ShowBanner() { ads().showBanner(); }

}  // namespace derrick
