/*
 * Builds a look-alike by creating a fresh object and copying only sprites and local poses into it.
 * The root is placed in world terms by pictureOf; copyLook then walks down the children, whose
 * local poses carry over unchanged.
 */
#include "kit/picture.h"

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace derrick {

namespace {

void copySprite(const Sprite& from, GameObject& to) {
  Sprite& s = to.add<Sprite>();
  s.color = from.color;
  s.sortingOrder = from.sortingOrder;
  s.drawMode = from.drawMode;
  s.border = from.border;
  s.material = from.material;
  s.pivot = from.pivot;
  s.flipX = from.flipX;
  s.flipY = from.flipY;
  // The frames go in before setFrame picks one of them; a negative index means no frame is chosen,
  // and the image itself is copied.
  s.setFrames(from.frames());
  if (from.frame() >= 0)
    s.setFrame(from.frame());
  else
    s.setImage(from.image());
  // The size is copied only for draw modes other than Simple.
  if (from.drawMode != DrawMode::Simple) s.setSize(from.size());
}

void copyLook(const GameObject& from, GameObject& to) {
  if (const Sprite* s = from.get<Sprite>()) copySprite(*s, to);
  for (const auto& c : from.children()) {
    // Skipping an inactive child leaves out its whole subtree, so hidden parts do not show up in
    // the picture.
    if (!c->activeSelf()) continue;
    GameObject& child = world().create(c->name(), &to);
    child.setLocalPosition(c->localPosition());
    child.setLocalRotation(c->localRotation());
    child.setLocalScale(c->localScale());
    copyLook(*c, child);
  }
}

}  // namespace

GameObject& pictureOf(const GameObject& original, const std::string& name, GameObject* parent) {
  GameObject& picture = world().create(name, parent);
  picture.setPosition(original.position());
  picture.setRotation(original.rotation());
  Vec3 size = original.lossyScale();
  if (parent) {
    const Vec3 outer = parent->lossyScale();
    // Turns the world size into a local one: an original of scale 3 under a parent of scale 2 gets
    // 1.5.
    size = {size.x / outer.x, size.y / outer.y, size.z / outer.z};
  }
  picture.setLocalScale(size);
  copyLook(original, picture);
  return picture;
}

}  // namespace derrick
