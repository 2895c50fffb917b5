/*
 * Drives the fade as a sequence that changes the alpha once per frame.
 */
#include "kit/image_fade.h"

#include "platform/object_missing.h"

namespace derrick {

Sequence fadePicture(ObjectId img, bool fadingIn) {
  auto colour = [&](float a) {
    // Resolved anew at each step, because the picture may be destroyed between two frames.
    GameObject* o = resolve(img);
    if (!o) throw ObjectMissing("the picture to fade is gone");
    Script::setColor(*o, {1, 1, 1, a});
  };
  float a = fadingIn ? 0 : 1;
  colour(a);
  co_await nextFrame();
  while (true) {
    a += fadingIn ? Script::frameTime() : -Script::frameTime();
    if (fadingIn ? a > 1 : a < 0) co_return;
    colour(a);
    co_await nextFrame();
  }
}

}  // namespace derrick
