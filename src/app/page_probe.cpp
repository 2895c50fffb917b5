#include "app/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sprite.h"
#endif

namespace derrick {

namespace {
Engine* probed = nullptr;
}

void setPageProbe(Engine* engine) { probed = engine; }

}  // namespace derrick

#ifdef __EMSCRIPTEN__

extern "C" {

// The current scene's build index; -1 before the first.
EMSCRIPTEN_KEEPALIVE int derrick_probe_scene() {
  return derrick::probed ? derrick::probed->sceneIndex() : -1;
}

// Game time since the start, in seconds.
EMSCRIPTEN_KEEPALIVE double derrick_probe_time() {
  return derrick::probed ? derrick::probed->clock().time : 0;
}

// 1 while the music is heard (streamed from its file by the sound device), else 0.
EMSCRIPTEN_KEEPALIVE int derrick_probe_music() {
  auto* mixer = dynamic_cast<derrick::MixerAudio*>(&derrick::audioDevice());
  return mixer && mixer->musicPlaying() ? 1 : 0;
}

// The local scale (x, y) of the active object `name`; null when there is none.
EMSCRIPTEN_KEEPALIVE const float* derrick_probe_scale(const char* name) {
  static float scale[2];
  if (!derrick::probed) return nullptr;
  derrick::GameObject* o = derrick::probed->world().find(name);
  if (!o) return nullptr;
  scale[0] = o->localScale().x;
  scale[1] = o->localScale().y;
  return scale;
}

// The point of the active object `name` (its collider's centre, else its sprite's, else its
// position) as fractions of the scene frame, x from the left and y from the top; null
// when there is no such object or no camera.
EMSCRIPTEN_KEEPALIVE const float* derrick_probe_point(const char* name) {
  using namespace derrick;
  static float at[2];
  if (!probed) return nullptr;
  GameObject* o = probed->world().find(name);
  Camera* cam = mainCamera();
  if (!o || !cam) return nullptr;
  Vec3 w = o->position();
  if (auto* c = o->get<BoxCollider>())
    w = c->worldBox().center;
  else if (auto* s = o->get<Sprite>())
    w = s->worldCenter();
  Vec2 p = cam->worldToScreen(w, probed->screenSize);
  at[0] = p.x / probed->screenSize.x;
  at[1] = p.y / probed->screenSize.y;
  return at;
}
}

#endif
