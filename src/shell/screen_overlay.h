// Panels that the phone's services draw over the game (the ad placeholders, the rate
// dialog): game objects kept across scene loads that stay in front of the main camera and
// keep their size on screen whatever the scene's camera does.
//
//   GameObject& root = makeOverlayRoot("AdOverlay");
//   makeSprite(root, "AdBanner", "shell/ad-banner", {0, -2.85, 0}, 900);
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace derrick {

class GameObject;

// The layer of the overlays' colliders: a ray meets them before anything of the scene, so
// nothing of the scene takes a tap through a dialog or an ad, however near the camera it is.
constexpr int kOverlayLayer = 1;

class ScreenOverlay : public Component {
 public:
  // The camera size the overlay's pieces are laid out for (the 3:2 frame of the menus).
  static constexpr float kDesignSize = 3.2f;
  void update() override { follow(); }
  // The new scene's camera may stand anywhere: the first frame of it is drawn in place too.
  void onSceneLoaded() override { follow(); }
  void follow();
};

// A new top-level object kept across loads, carrying ScreenOverlay, placed at once.
GameObject& makeOverlayRoot(const std::string& name);
GameObject& makeSprite(GameObject& parent, const std::string& name, const std::string& image,
                       Vec3 position, int order);
// Text shown as it is (numbers), in the room box gives it.
GameObject& makeText(GameObject& parent, const std::string& name, const std::string& text,
                     Vec3 position, float size, Color color, int order, bool bold, Vec2 box);
// The game's words by key, in the player's language, in the room box gives them.
GameObject& makeWords(GameObject& parent, const std::string& name, std::string_view key,
                      Vec3 position, float size, Color color, int order, bool bold, Vec2 box);
// A sprite button sending message (with number, when not 0) to target's components.
GameObject& makeButton(GameObject& parent, const std::string& name, const std::string& image,
                       Vec3 position, int order, Vec2 hitSize, GameObject& target,
                       const std::string& message, int number = 0);
// A full-screen dim backdrop that takes every tap behind the panel.
GameObject& makeModalBackdrop(GameObject& parent, const std::string& name, int order);

}  // namespace derrick
