/*
 * Builds the pieces of panels drawn over the game: a root that re-places itself against the main
 * camera, and sprites, texts, buttons and a backdrop hung under a parent. Positions are local to
 * that parent, so everything below the root moves and scales with it. The fuller builders call the
 * plainer ones, then add to the object they get back.
 */
#include "shell/screen_overlay.h"

#include "kit/sprite_button.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "platform/strings.h"
#include "platform/world.h"

namespace derrick {

// In front of everything the scene has: nearer the camera than any scene object, so its
// colliders are hit first.
void ScreenOverlay::follow() {
  Camera* cam = mainCamera();
  // Without a camera the overlay keeps its last place and scale until a later call finds one.
  if (!cam) return;
  Vec3 at = cam->object().position();
  object().setPosition({at.x, at.y, at.z + 2});
  // At camera size 6.4 k is 2, so a piece at local y -2.85 lands 5.7 from the centre, the same
  // share of the view as at 3.2.
  float k = cam->orthographicSize / kDesignSize;
  object().setLocalScale({k, k, 1});
}

GameObject& makeOverlayRoot(const std::string& name) {
  GameObject& root = world().create(name);
  world().keepAcrossLoads(root);
  root.add<ScreenOverlay>().follow();
  return root;
}

GameObject& makeSprite(GameObject& parent, const std::string& name, const std::string& image,
                       Vec3 position, int order) {
  GameObject& o = world().create(name, &parent);
  o.setLocalPosition(position);
  Sprite& s = o.add<Sprite>();
  s.setImage(image);
  s.sortingOrder = order;
  return o;
}

GameObject& makeText(GameObject& parent, const std::string& name, const std::string& text,
                     Vec3 position, float size, Color color, int order, bool bold, Vec2 box) {
  GameObject& o = world().create(name, &parent);
  o.setLocalPosition(position);
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.sortingOrder = order;
  t.bold = bold;
  t.box = box;
  return o;
}

GameObject& makeWords(GameObject& parent, const std::string& name, std::string_view key,
                      Vec3 position, float size, Color color, int order, bool bold, Vec2 box) {
  GameObject& o = makeText(parent, name, "", position, size, color, order, bold, box);
  Text& t = *o.get<Text>();
  t.key = key;
  t.setWords(tr(key));
  return o;
}

GameObject& makeButton(GameObject& parent, const std::string& name, const std::string& image,
                       Vec3 position, int order, Vec2 hitSize, GameObject& target,
                       const std::string& message, int number) {
  GameObject& o = makeSprite(parent, name, image, position, order);
  BoxCollider& c = o.add<BoxCollider>();
  c.size = {hitSize.x, hitSize.y, 0.2f};
  c.layer = kOverlayLayer;
  SpriteButton& b = o.add<SpriteButton>();
  // The button holds the target's id, not a reference to it.
  b.targetObject = target.id();
  b.TouchUp = message;
  b.ObjectNumber = number;
  b.buttonUpSound = "click";
  return o;
}

GameObject& makeModalBackdrop(GameObject& parent, const std::string& name, int order) {
  GameObject& o = makeSprite(parent, name, "shell/dim", {0, 0, 0.05f}, order);
  // Sliced: the flat dim is rasterised at its art's size and stretched over the screen,
  // not rasterised at the screen's size.
  Sprite& dim = *o.get<Sprite>();
  dim.drawMode = DrawMode::Sliced;
  dim.setSize({12, 8});
  BoxCollider& c = o.add<BoxCollider>();
  // The box spans local z 0 to 0.1, while a button at z 0 starts at -0.1, so a ray from the camera
  // meets the button first.
  c.size = {12, 8, 0.1f};
  c.layer = kOverlayLayer;
  return o;
}

}  // namespace derrick
