#include "app/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/page_art.h"
#include "platform/sprite.h"
#include "platform/svg_opacity.h"
#include "platform/svg_root.h"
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

// Asks for the scene of build index `index`, loaded at the next frame (the page's
// benchmark of scene changes visits every scene this way).
EMSCRIPTEN_KEEPALIVE void derrick_probe_request_scene(int index) {
  if (derrick::probed) derrick::probed->requestScene(index);
}

// The sprite image `resource` handed to the browser to draw whole at `scale` pixels per art
// pixel, as the game hands over its art: a ticket, 0 when there is no such SVG art.
EMSCRIPTEN_KEEPALIVE int derrick_probe_art_start(const char* resource, float scale) {
  auto file = derrick::findImage(resource);
  if (!file || file->extension() != ".svg") return 0;
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = derrick::foldShapeOpacity(read.str());  // as the game hands it over
  auto root = derrick::findSvgRoot(text);
  if (!root) return 0;
  const int w = static_cast<int>(std::lround(root->size.x * scale));
  const int h = static_cast<int>(std::lround(root->size.y * scale));
  const derrick::Vec2 k{w / root->size.x, h / root->size.y};
  return derrick::page::startArt(derrick::svgBand(text, *root, k, w, 0, h), w, h);
}

// The ticket's pixels once drawn (straight RGBA, a row after another), else null.
EMSCRIPTEN_KEEPALIVE const unsigned char* derrick_probe_art_take(int ticket, int bytes) {
  static std::vector<unsigned char> pixels;
  if (derrick::page::artState(ticket) != derrick::page::ArtState::ready) return nullptr;
  pixels.assign(static_cast<size_t>(bytes), 0);
  return derrick::page::takeArt(ticket, pixels.data()) ? pixels.data() : nullptr;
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
