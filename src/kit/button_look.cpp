/*
 * Keeps a button's drawing in step with whether it can be pressed. On a switch, refresh changes
 * the button's own frame and, if dimmed is below 1, its alpha. Each frame update calls refresh
 * first, then derives the alpha of the glyph and glow children from the button's, so that order
 * matters. start sets the children's sorting order and runs update once, so the look is right from
 * the beginning.
 */
#include "kit/button_look.h"

#include <cmath>

#include "kit/sprite_button.h"
#include "platform/component_registry.h"
#include "platform/layout_checker.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(ButtonLook);

namespace {
constexpr float kFadedGlyph = 0.55f;  // the glyph's strength on a control that is off
constexpr float kBreath = 1.6f;       // seconds of one breath of the glow
constexpr float kGlowLow = 0.25f, kGlowHigh = 0.75f;
constexpr float kUrgentBreath = 0.45f;  // an urged button's glow beats this fast
constexpr float kUrgentLow = 0.6f, kUrgentGrowth = 0.3f;
constexpr float kPi = 3.14159265f;

struct Glyph {
  const char* name;
  const char* image;
};
constexpr Glyph kGlyphs[] = {{"up", "ui/glyph-up"},
                             {"left", "ui/glyph-left"},
                             {"down", "ui/glyph-down"},
                             {"right", "ui/glyph-right"},
                             {"press", "ui/glyph-press"}};
// Null for an unknown name, which configure turns into a layout error.
const Glyph* glyphNamed(const std::string& name) {
  for (const Glyph& g : kGlyphs)
    if (name == g.name) return &g;
  return nullptr;
}
}  // namespace

void ButtonLook::configure(FieldReader& f) {
  f.read("glyph", glyph);
  f.read("dimmed", dimmed, kUnit);
  if (!glyph.empty() && !glyphNamed(glyph))
    f.fail("glyph", "expected up, down, left, right or press, found \"" + glyph + "\"");
}

void ButtonLook::check(LayoutChecker& checker) const {
  if (!object().get<SpriteButton>())
    checker.fail(*this, "type", "\"" + object().name() + "\" has no sprite button to look after");
  const Sprite* s = object().get<Sprite>();
  if (!s || s->frameId("on") < 0 || s->frameId("off") < 0)
    checker.fail(*this, "type",
                 "\"" + object().name() + "\" needs a sprite with frames \"on\" and \"off\"");
  if (!glyph.empty() && (!childNamed("glyph") || !childNamed("glyph")->get<Sprite>()))
    checker.fail(*this, "glyph",
                 "\"" + object().name() + "\" has no child \"glyph\" with a sprite");
}

float ButtonLook::growth(const GameObject& drawn) const {
  // The largest size update gives an urged glow, 1.3, whether or not it is urged now. Without a
  // glow child the comparison is with null and the answer is 1.
  return &drawn == childNamed("glow") ? 1 + kUrgentGrowth : 1;
}

GameObject* ButtonLook::childNamed(const char* name) const {
  for (const auto& c : object().children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// The glyph just in front of the button and the glow just behind it, whatever sorting
// order the layout gives the button.
void ButtonLook::start() {
  const int order = spriteOf(object()).sortingOrder;
  if (GameObject* child = childNamed("glyph")) {
    spriteOf(*child).sortingOrder = order + 1;
    if (const Glyph* g = glyphNamed(glyph)) spriteOf(*child).setImage(g->image);
  }
  if (GameObject* child = childNamed("glow")) spriteOf(*child).sortingOrder = order - 1;
  update();
}

// A press reaches the button only through its collider: with the collider off it cannot be
// used either, whatever its sprite button says.
bool ButtonLook::usable() const {
  const SpriteButton* button = object().get<SpriteButton>();
  const BoxCollider* collider = object().get<BoxCollider>();
  return button && button->enabled() && (!collider || collider->enabled());
}

void ButtonLook::refresh() {
  Sprite* own = object().get<Sprite>();
  const bool on = usable();
  // shown_ starts at -1, which equals neither state, so the first call with a sprite always sets
  // the frame.
  if (!own || shown_ == on) return;
  own->setFrame(on ? "on" : "off");
  // With dimmed at 1 the alpha is left alone, so a fade set by a script survives the switch.
  if (dimmed < 1) own->color.a = on ? 1 : dimmed;
  shown_ = on;
  breath_ = 0;
}

void ButtonLook::update() {
  Sprite* own = object().get<Sprite>();
  if (!object().get<SpriteButton>() || !own) return;
  refresh();
  const bool on = shown_ == 1;
  const float alpha = own->color.a;
  // The alpha was read after refresh, so a button dimmed to 0.5 shows its glyph at 0.5 * 0.55 =
  // 0.275.
  if (GameObject* g = childNamed("glyph"))
    if (Sprite* s = g->get<Sprite>()) s->color.a = alpha * (on ? 1 : kFadedGlyph);
  if (GameObject* g = childNamed("glow"))
    if (Sprite* s = g->get<Sprite>()) {
      const bool urgent = on && urged_;
      const float length = urgent ? kUrgentBreath : kBreath;
      // The remainder also brings the phase into range when urging shortens the beat from 1.6 s to
      // 0.45 s.
      breath_ = std::fmod(breath_ + deltaTime(), length);
      // Runs from 0 up to 1 and back: at 0.8 s of a 1.6 s breath the cosine is -1 and the wave 1,
      // so a calm glow has 0.75 of the button's alpha.
      float wave = 0.5f - 0.5f * std::cos(2 * kPi * breath_ / length);
      float low = urgent ? kUrgentLow : kGlowLow, high = urgent ? 1 : kGlowHigh;
      s->color.a = on ? alpha * (low + (high - low) * wave) : 0;
      // Set every frame, so a glow that stops being urged in mid-beat returns to size 1.
      float size = urgent ? 1 + kUrgentGrowth * wave : 1;
      g->setLocalScale({size, size, 1});
    }
}

}  // namespace derrick
