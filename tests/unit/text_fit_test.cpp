// Every text of every dialog fits its room in every language: each dialog is built from the
// real layouts and code, its texts are set by the same code that draws them (the fonts,
// the lines, the shrinking), and each text's drawn extents must lie inside its box, and its
// box inside the panel or button it is drawn on. On a big screen and a small phone's.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sdl/text_cache.h"
#include "platform/settings.h"
#include "platform/sprite.h"
#include "platform/strings.h"
#include "platform/world.h"
#include "shell/ad_overlay.h"
#include "shell/grown_up_check.h"
#include "shell/rate_dialog.h"

namespace derrick {
namespace {

// An axis-aligned box that starts inside out, with its lows at 1e9 and its highs at -1e9, so the
// first point added sets all four sides. Until then it contains no point.
struct Rect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void add(Vec3 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // The slack widens the outer box on each side, in world units: with 0.01, a left edge at -2.005
  // still counts as inside one at -2.
  bool inside(const Rect& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool contains(Vec3 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  std::string shown() const {
    char b[96];
    std::snprintf(b, sizeof b, "[%.2f, %.2f]-[%.2f, %.2f]", x0, y0, x1, y1);
    return b;
  }
};

// Each corner goes through the object's transform by itself, so a turned or mirrored object still
// gives the upright box around it, with lows below highs.
Rect worldRect(const GameObject& o, Vec2 lo, Vec2 hi) {
  Rect r;
  for (Vec2 c : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}})
    r.add(o.transformPoint({c.x, c.y, 0}));
  return r;
}

// The pivot is a fraction of the drawn size: a sprite 4 wide with pivot 0.25 reaches from -1 to 3
// in its own space.
Rect spriteRect(const Sprite& s) {
  Vec2 d = s.drawSize();
  return worldRect(s.object(), {-s.pivot.x * d.x, -s.pivot.y * d.y},
                   {(1 - s.pivot.x) * d.x, (1 - s.pivot.y) * d.y});
}

// The object's position is the box edge the text is aligned to, or the middle otherwise: a box 4
// wide spans 0 to 4, -4 to 0, or -2 to 2. Vertically it is centred in each case.
Rect boxRect(const Text& t) {
  float x0 = t.align == Text::Align::Left    ? 0
             : t.align == Text::Align::Right ? -t.box.x
                                             : -t.box.x / 2;
  return worldRect(t.object(), {x0, -t.box.y / 2}, {x0 + t.box.x, t.box.y / 2});
}

class TextFit : public testing::EngineTest {
 protected:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Ads quietAds;
  std::string language;

  void SetUp() override {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    quietAds.trace = false;
    setAds(&quietAds);
    engine.settings().open({});
    engine.log().echo = false;
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    setAds(nullptr);
    setRatePrompt(nullptr);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The string table is shared beyond this fixture, and the test leaves the last language in it;
    // later tests expect English.
    strings().load(assetsDir() / "strings", Strings::kEnglish);
  }

  // Every text under root, at both screen sizes.
  void check(const std::string& dialog, GameObject& root) {
    std::vector<Sprite*> sprites;
    std::vector<Text*> texts;
    for (GameObject* o : engine.world().allObjects()) {
      if (o->destroying() || !o->activeInHierarchy() || (o != &root && !root.isAncestorOf(*o)))
        continue;
      if (Sprite* s = o->get<Sprite>()) sprites.push_back(s);
      if (Text* t = o->get<Text>(); t && !t->text.empty()) texts.push_back(t);
    }
    // Inactive objects were passed over above, so a dialog that never opened ends up here with no
    // texts instead of passing unmeasured.
    EXPECT_FALSE(texts.empty()) << dialog;
    // A fresh cache for each size, so nothing set at 125 px to the unit is reused at 56.
    for (float pxPerUnit : {125.0f, 56.0f}) {
      TextCache cache(renderer);
      for (Text* t : texts) {
        const std::string where = language + ", " + dialog + ", \"" + t->object().name() +
                                  "\" at " + std::to_string(static_cast<int>(pxPerUnit)) +
                                  " px to the unit: ";
        if (t->box.x <= 0 || t->box.y <= 0) {
          ADD_FAILURE() << where << "the text has no box";
          continue;
        }
        auto p = placeText(cache, *t, pxPerUnit);
        // A failure here leaves only this call of check; the test goes on to its next dialog.
        ASSERT_TRUE(p && p->texture.texture) << where << "nothing drawn of \"" << t->text << "\"";
        // The extents come back in the text object's own space, as the box does, so both take the
        // same transform before they are compared.
        Rect drawn = worldRect(t->object(), p->lo, p->hi), box = boxRect(*t);
        // A pixel of rounding either way.
        EXPECT_TRUE(drawn.inside(box, 1.0f / pxPerUnit))
            << where << "\"" << t->text << "\" is drawn at " << drawn.shown() << ", out of its box "
            << box.shown();
        // The panel is the highest sprite below the text in sorting order that covers the text
        // object's position: with sprites at 10, 12 and 14 there and the text at 13, it is the one
        // at 12. On a tie the first found stays.
        const Sprite* behind = nullptr;
        Vec3 at = t->object().position();
        for (Sprite* s : sprites)
          if (s->sortingOrder < t->sortingOrder && spriteRect(*s).contains(at) &&
              (!behind || s->sortingOrder > behind->sortingOrder))
            behind = s;
        if (!behind) {
          ADD_FAILURE() << where << "no panel behind the text";
          continue;
        }
        EXPECT_TRUE(box.inside(spriteRect(*behind), 0.01f))
            << where << "its box " << box.shown() << " leaves \"" << behind->object().name()
            << "\" " << spriteRect(*behind).shown();
      }
    }
  }

  // Inactive objects are found too, which lets the test fetch a closed panel and open it. If
  // several share the name, the last one wins.
  GameObject& named(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* o : engine.world().allObjects())
      if (o->name() == name && !o->destroying()) found = o;
    if (!found) throw std::runtime_error("no " + name);
    return *found;
  }

  void scene(int index) {
    engine.loadScene(index);
    frames(2);
  }
};

TEST_F(TextFit, EveryDialogInEveryLanguage) {
  const auto languages = Strings::available(assetsDir() / "strings");
  // Without this, a missing or empty strings folder would leave the loop nothing to do, and the
  // test would pass.
  ASSERT_GE(languages.size(), 12u);
  for (const std::string& lang : languages) {
    language = lang;
    ASSERT_TRUE(strings().load(assetsDir() / "strings", lang));
    ASSERT_EQ(strings().language(), lang);

    scene(0);
    check("the privacy notice", named("PrivacyPanel"));
    named("CreditsPanel").setActive(true);
    check("the credits", named("CreditsPanel"));
    check("the exit dialog", named("ExitDialog"));

    scene(1);
    named("LoadingPanel").setActive(true);
    check("the loading panel", named("LoadingPanel"));

    scene(5);
    // Boxes are measured in world space, so the banner is put at full scale first.
    named("txt").setLocalScale({1, 1, 1});
    frames(1);
    check("the banner", named("txt"));

    scene(6);
    named("RateUsBox").setActive(true);
    check("the rate-us box", named("RateUsBox"));

    RateDialog rate;
    setRatePrompt(&rate);
    // The count is raised to the number needed before show is called, as the dialog depends on it.
    engine.settings().setInt(RatePrompt::kEventsKey, RatePrompt::kEventsNeeded);
    rate.show();
    frames(1);
    check("the rate dialog", named("RateDialog"));
    named("RateDialog").get<RateDialogPanel>()->rateNow();
    frames(1);
    auto& panel = *named("GrownUpCheck").get<GrownUpCheckPanel>();
    check("the grown-up check", named("GrownUpCheck"));
    // A wrong answer, and a second one that locks the keys.
    for (int round = 0; round < 2; ++round) {
      // The answer is read anew each round because a wrong one brings a fresh sum. 100 serves
      // unless it happens to be the answer, and then 101 does.
      const int wrong = rate.gate().answer() == 100 ? 101 : 100;
      // Key 10 stands for the digit 0, so "100" is pressed as 1, 10, 10.
      for (char c : std::to_string(wrong)) panel.key(c == '0' ? 10 : c - '0');
      frames(1);
      check(round == 0 ? "the grown-up check, wrong" : "the grown-up check, locked",
            named("GrownUpCheck"));
    }
    // The dialog's panels outlive scene loads; they go before the dialog they point to.
    engine.world().destroy(named("RateDialog"));
    frames(1);
    // The prompt is a local of this pass, so the shared pointer to it is cleared before it goes
    // out of scope.
    setRatePrompt(nullptr);

    OverlayAds ads;
    ads.trace = false;
    setAds(&ads);
    engine.settings().setInt(Ads::kConsentKey, 1);
    ads.initialise();
    ads.showBanner();
    ads.showInterstitial();
    frames(1);
    check("the ad placeholders", named("AdOverlay"));
    engine.world().destroy(named("AdOverlay"));
    frames(1);
    // The overlay's object is gone by now; the shared pointer must also leave the local ads before
    // the pass ends.
    setAds(&quietAds);
    // The consent and the event count stored in this pass must not carry over into the next
    // language's dialogs.
    engine.settings().open({});
  }
}

}  // namespace
}  // namespace derrick
