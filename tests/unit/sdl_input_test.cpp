// SDL's events reach the game's Input once each, in scene-frame pixels: touch-made mouse
// events are dropped, presses in the margins around the scene frame (where only scenery is
// drawn) are not taps, HiDPI points are scaled.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/event_input.h"

namespace derrick {

namespace {

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

}  // namespace

TEST(SdlInput, MouseAndTouchArriveOnceInFramePixels) {
  Input input;
  EventInput events(input);
  // A 1600 x 800 window: the frame is 1200 x 800 with 200 px margins left and right.
  events.setGeometry({1600, 800}, {1600, 800}, letterbox({1600, 800}, 1.5f), {1200, 800});

  events.handle(mouseButton(true, 800, 400, SDL_TOUCH_MOUSEID));  // made from a touch: dropped
  input.beginFrame();
  EXPECT_FALSE(input.mouseWentDown());

  events.handle(mouseButton(true, 100, 400));  // in the margin: not a tap
  events.handle(mouseButton(false, 100, 400));
  input.beginFrame();
  input.beginFrame();
  EXPECT_FALSE(input.mouseWentDown());
  EXPECT_FALSE(input.mouseWentUp());

  events.handle(mouseButton(true, 800, 400));
  input.beginFrame();
  ASSERT_TRUE(input.mouseWentDown());
  EXPECT_FLOAT_EQ(input.mousePosition().x, 600);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 400);
  events.handle(mouseButton(false, 1590, 10));  // let go over the margin: clamped to the edge
  input.beginFrame();
  ASSERT_TRUE(input.mouseWentUp());
  EXPECT_FLOAT_EQ(input.mousePosition().x, 1200);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 10);

  // Two fingers: one in the margin (ignored through to its end), one on the scene.
  events.handle(finger(SDL_FINGERDOWN, 77, 0.05f, 0.5f));
  events.handle(finger(SDL_FINGERDOWN, 88, 0.5f, 0.25f));
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(input.touches()[0].position.x, 600);
  EXPECT_FLOAT_EQ(input.touches()[0].position.y, 200);
  events.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  events.handle(finger(SDL_FINGERMOTION, 88, 0.75f, 0.25f));
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input.touches()[0].position.x, 1000);
  events.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  events.handle(finger(SDL_FINGERUP, 88, 0.75f, 0.25f));
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(events.fingersDown(), 0u);
}

TEST(SdlInput, HiDpiBackKeyAndCancel) {
  Input input;
  EventInput events(input);
  // A window of 750 x 500 points drawn with 1500 x 1000 pixels.
  events.setGeometry({750, 500}, {1500, 1000}, letterbox({1500, 1000}, 1.5f), {1200, 800});
  events.handle(mouseButton(true, 375, 250));
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.mousePosition().x, 600);
  EXPECT_FLOAT_EQ(input.mousePosition().y, 400);

  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    events.handle(key(true, k));
    events.handle(key(true, k, true));  // a held key repeats: still one press
    input.beginFrame();
    EXPECT_TRUE(input.backHeld());
    EXPECT_TRUE(input.backWentDown());
    input.beginFrame();  // still held: it went down once
    EXPECT_TRUE(input.backHeld());
    EXPECT_FALSE(input.backWentDown());
    events.handle(key(false, k));
    input.beginFrame();
    EXPECT_FALSE(input.backHeld());
    EXPECT_FALSE(input.backWentDown());
  }
  EXPECT_FALSE(events.handle(key(true, SDLK_a)));
  // Pressed and let go between two frames: one frame held all the same.
  events.handle(key(true, SDLK_ESCAPE));
  events.handle(key(false, SDLK_ESCAPE));
  input.beginFrame();
  EXPECT_TRUE(input.backHeld());
  EXPECT_TRUE(input.backWentDown());
  input.beginFrame();
  EXPECT_FALSE(input.backHeld());
  // Held, then let go and pressed again between two frames: a second press.
  events.handle(key(true, SDLK_ESCAPE));
  input.beginFrame();
  events.handle(key(false, SDLK_ESCAPE));
  events.handle(key(true, SDLK_ESCAPE));
  input.beginFrame();
  EXPECT_TRUE(input.backHeld());
  EXPECT_TRUE(input.backWentDown());
  events.handle(key(false, SDLK_ESCAPE));
  input.beginFrame();

  // The app goes away mid-gesture: the finger is cancelled, the mouse let go.
  events.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input.beginFrame();
  events.cancelAll();
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.mouseHeld());
}

}  // namespace derrick
