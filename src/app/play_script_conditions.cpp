// The conditions of a play script: how each kind reads in a message, and how each is
// checked against the game as it is now.
#include <cmath>

#include "app/play_script_runner.h"
#include "app/play_script_words.h"
#include "kit/script.h"
#include "kit/sprite_button.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/particles.h"
#include "platform/services.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

// The extra 1e-6 absorbs rounding in the engine's floats, so a difference right at the tolerance
// still passes. A NaN on either side compares false.
bool near(double a, double b, double d) { return std::fabs(a - b) <= d + 1e-6; }

}  // namespace

namespace k = conditions;

namespace {

// How a condition reads in a message: its word, then its names, numbers and words as the
// script gives them.
struct Description {
  // Starts as the condition's word. The helpers append their own leading space and return the
  // object, so calls chain in the order the message should read.
  std::string out;
  Description& name(const std::string& n) {
    out += " " + inQuotes(n);
    return *this;
  }
  // An empty value prints as _, the blank the parser reads, so a half-checked pair still shows
  // both of its places.
  Description& number(std::optional<double> n) {
    out += " " + (n ? num(*n) : std::string("_"));
    return *this;
  }
  Description& word(bool on, const char* w) {
    if (on) out += std::string(" ") + w;
    return *this;
  }
  // Only a tolerance the script gave is printed; the defaults that the Checker falls back on do
  // not show up in the message.
  Description& within(std::optional<double> d) {
    if (d) out += " within " + num(*d);
    return *this;
  }
};

// These overloads append the arguments in the order the parser's read overloads take them, so that
// a message has the shape of its script line. Change the two together.
void describeArguments(Description& d, const k::Scene& c) { d.number(c.index); }
void describeArguments(Description& d, const k::Log& c) {
  d.name(c.text);
  if (c.count) d.out += " count " + std::to_string(*c.count);
}
void describeArguments(Description& d, const k::NoLog& c) { d.name(c.text); }
template <const char* Word>
void describeArguments(Description& d, const k::OnObject<Word>& c) {
  d.name(c.name);
}
void describeArguments(Description& d, const k::Alpha& c) { d.name(c.name).number(c.alpha); }
template <const char* Word>
void describeArguments(Description& d, const k::Pair<Word>& c) {
  d.name(c.name).number(c.x).number(c.y).word(c.local, "local").within(c.within);
}
void describeArguments(Description& d, const k::Rotation& c) {
  d.name(c.name).number(c.z).word(c.local, "local").within(c.within);
}
void describeArguments(Description& d, const k::Image& c) { d.name(c.name).name(c.image); }
void describeArguments(Description& d, const k::Children& c) { d.name(c.name).number(c.count); }
void describeArguments(Description& d, const k::Sorting& c) { d.name(c.name).number(c.order); }
void describeArguments(Description& d, const k::CameraSize& c) {
  d.number(c.size).within(c.within);
}
// An empty value stands for the word absent in the script, so exactly one of the number and that
// word is printed.
void describeArguments(Description& d, const k::Setting& c) {
  d.name(c.key);
  if (c.value) d.number(c.value);
  d.word(!c.value, "absent");
}
void describeArguments(Description& d, const k::Ads& c) {
  d.out += " " + c.figure;
  if (c.count) d.number(c.count);
}
void describeArguments(Description& d, const k::Rate& c) {
  d.out += " " + c.figure;
  d.number(c.count);
}
void describeArguments(Description& d, const k::Hint& c) { d.name(c.name); }
// Goes back through describe, so each nested not adds its own word in front. The inner condition
// must be set, as the parser's reader for not does.
void describeArguments(Description& d, const k::Not& c) {
  d.out += " " + PlayScriptRunner::describe(*c.inner);
}

}  // namespace

std::string PlayScriptRunner::describe(const Condition& c) {
  return std::visit(
      [](const auto& kind) {
        Description d{std::string(kind.word)};
        describeArguments(d, kind);
        return d.out;
      },
      c.kind);
}

// Each kind of condition checked against the game as it is now.
class PlayScriptRunner::Checker {
 public:
  // Holds references only. check makes a new Checker for every condition, so nothing is remembered
  // between two checks.
  explicit Checker(PlayScriptRunner& runner) : r_(runner), w_(runner.engine_.world()) {}
  using Verdict = PlayScriptRunner::Verdict;

  // The text of what was found passes through unchanged, since it tells what the game showed and
  // not whether that was wanted. The name of a missing object is dropped, because its absence
  // makes the inner condition false and this one true: `not shown "drill"` holds when there is no
  // active drill.
  Verdict operator()(const k::Not& c) const {
    Verdict inner = r_.check(*c.inner);
    return {!inner.holds, inner.found, {}};
  }
  Verdict operator()(const k::Scene& c) const {
    const int now = r_.engine_.sceneIndex();
    // The parser admits only whole numbers here, so the cast from double loses nothing.
    return {now == static_cast<int>(c.index), "scene " + std::to_string(now), {}};
  }
  Verdict operator()(const k::Log& c) const {
    const int n = logged(c.text);
    // Without a count one such line is enough; with one the number must match exactly, so a third
    // line breaks `count 2`.
    return {c.count ? n == *c.count : n > 0, std::to_string(n) + " such lines", {}};
  }
  Verdict operator()(const k::NoLog& c) const {
    const int n = logged(c.text);
    return {n == 0, std::to_string(n) + " such lines", {}};
  }
  Verdict operator()(const k::Active& c) const {
    // The second lookup only picks the message: an object that findAny sees and find does not is
    // there but inactive.
    const bool holds = w_.find(c.name) != nullptr;
    return {holds, holds ? "active" : (w_.findAny(c.name) ? "inactive" : "absent"), {}};
  }
  Verdict operator()(const k::Inactive& c) const {
    // This also holds when no object of the name exists at all, which is why the message says "no
    // active one". Absent is the stricter condition, as it fails for an inactive object too.
    const bool holds = w_.find(c.name) == nullptr;
    return {holds, holds ? "no active one" : "active", {}};
  }
  Verdict operator()(const k::Absent& c) const {
    const bool holds = w_.findAny(c.name) == nullptr;
    return {holds, holds ? "absent" : "present", {}};
  }
  Verdict operator()(const k::CameraSize& c) const {
    Camera* cam = mainCamera();
    const double size = cam ? cam->orthographicSize : 0;
    // The test of cam comes first because size is a filler 0 without a camera, and `camera-size 0`
    // would otherwise hold.
    return {cam && near(size, c.size, c.within.value_or(0.05)),
            cam ? "size " + num(size) : "no camera",
            {}};
  }
  Verdict operator()(const k::Setting& c) const {
    auto value = r_.engine_.settings().get(c.key);
    // Two questions in one: without a value the key must be missing from the settings, with a
    // value the key must be there and equal to it. A missing key therefore never passes for a
    // stored 0.
    const bool holds = !c.value ? !value : (value && *value == static_cast<int>(*c.value));
    return {holds, value ? std::to_string(*value) : "absent", {}};
  }
  Verdict operator()(const k::Ads& c) const {
    const Ads& a = ads();
    // Showing is handled first because it carries no count. The code below dereferences the count,
    // which the parser fills in for the other figures, and its last arm takes whatever is not
    // named before it, so the parser must let through known figures only.
    if (c.figure == "showing")
      return {a.bannerUp, a.bannerUp ? "a banner shown" : "no banner shown", {}};
    const int n = c.figure == "initialised"    ? a.initialised
                  : c.figure == "banners"      ? a.banners
                  : c.figure == "banner-hides" ? a.bannerHides
                                               : a.interstitials;
    return {n == static_cast<int>(*c.count), std::to_string(n), {}};
  }
  Verdict operator()(const k::Hint& c) const { return r_.hintVerdict(c); }
  Verdict operator()(const k::Rate& c) const {
    const RatePrompt& p = ratePrompt();
    const int n = c.figure == "prompts" ? p.prompts : p.events;
    return {n == static_cast<int>(c.count), std::to_string(n), {}};
  }

  // The rest look at one object, which must be active.
  template <class Kind>
  Verdict operator()(const Kind& c) const {
    // Overload resolution prefers the exact overloads above, so this template gets the remaining
    // kinds, which all carry a name. When the object is missing, its name also goes into the
    // verdict's last member, apart from the message.
    GameObject* o = w_.find(c.name);
    if (!o) return {false, "no active object named " + inQuotes(c.name), c.name};
    return on(*o, c);
  }

 private:
  // A text without an entry counts as 0, and looking it up with find adds no entry.
  int logged(const std::string& text) const {
    auto it = r_.logged_.find(text);
    return it == r_.logged_.end() ? 0 : it->second;
  }
  static Verdict withSprite(GameObject& o, double want) {
    // A sprite's alpha wins over a text's; an object with neither fails every wanted value, even
    // hidden. Shown and hidden are this check at 1 and 0 with a slack of 0.01, so alpha 0.995 is
    // shown, and alpha 0.5 is neither shown nor hidden.
    std::optional<float> alpha;
    if (auto* s = o.get<Sprite>())
      alpha = s->color.a;
    else if (auto* t = o.get<Text>())
      alpha = t->color.a;
    if (!alpha) return {false, "no sprite", {}};
    return {near(*alpha, want, 0.01), "alpha " + num(*alpha), {}};
  }
  static Verdict pairNear(Vec2 v, const std::optional<double>& x, const std::optional<double>& y,
                          double d, const char* what) {
    // A blank coordinate passes uncompared. With `-8.71 _ within 0.05`, x may lie from -8.76 to
    // -8.66 and y anywhere, though the message still gives both values.
    return {(!x || near(v.x, *x, d)) && (!y || near(v.y, *y, d)),
            std::string(what) + " " + num(v.x) + " " + num(v.y),
            {}};
  }
  template <class Component>
  static Verdict switchedOn(GameObject& o, bool want, bool (*on)(const Component&),
                            const char* none, const char* yes, const char* no) {
    // The component is required whichever state is wanted, so an object without a sound source
    // fails both playing and silent. `not playing` is thus wider than `silent`, as it holds for
    // such an object.
    auto* c = o.get<Component>();
    const bool now = c && on(*c);
    return {c && now == want, !c ? none : now ? yes : no, {}};
  }

  Verdict on(GameObject& o, const k::OnScreen&) const {
    // Only the one point that pointOf gives is tested, so an object whose picture is partly in
    // view can still fail. The rounding is for the message; the test uses the exact point.
    Vec3 p = Actions::pointOf(o);
    Camera* cam = mainCamera();
    Vec2 at = cam ? cam->worldToScreen(p, r_.engine_.screenSize) : Vec2{-1, -1};
    return {cam && r_.onScreen(at),
            !cam ? "no camera"
                 : "its point at (" + num(std::round(at.x)) + ", " + num(std::round(at.y)) +
                       ") on the screen",
            {}};
  }
  Verdict button(GameObject& o, bool want) const {
    auto* b = o.get<SpriteButton>();
    // An object without a button is neither enabled nor disabled, so `not enabled` holds for it
    // and `disabled` does not.
    if (!b) return {false, "no sprite button", {}};
    return {b->enabled() == want, b->enabled() ? "enabled" : "disabled", {}};
  }
  Verdict on(GameObject& o, const k::Enabled&) const { return button(o, true); }
  Verdict on(GameObject& o, const k::Disabled&) const { return button(o, false); }
  Verdict on(GameObject& o, const k::Shown&) const { return withSprite(o, 1.0); }
  Verdict on(GameObject& o, const k::Hidden&) const { return withSprite(o, 0.0); }
  Verdict on(GameObject& o, const k::Alpha& c) const { return withSprite(o, c.alpha); }
  Verdict on(GameObject& o, const k::Position& c) const {
    Vec3 p = c.local ? o.localPosition() : o.position();
    return pairNear({p.x, p.y}, c.x, c.y, c.within.value_or(0.01), "position");
  }
  Verdict on(GameObject& o, const k::Rotation& c) const {
    float z = c.local ? o.localEulerAngles().z : o.eulerAngles().z;
    // fmod keeps the sign, so the wanted angle is first brought into 0 to 360: -90 becomes 270 and
    // 450 becomes 90. The smaller of diff and 360 - diff is then the short way round: 359.8
    // against 0 differs by 0.2, inside the default 0.5. This relies on z itself lying between 0
    // and 360.
    double want = std::fmod(c.z, 360.0);
    if (want < 0) want += 360;
    double diff = std::fabs(z - want);
    diff = std::min(diff, 360 - diff);
    return {diff <= c.within.value_or(0.5) + 1e-6, "rotation " + num(z), {}};
  }
  Verdict on(GameObject& o, const k::Scale& c) const {
    Vec3 s = o.localScale();
    return pairNear({s.x, s.y}, c.x, c.y, c.within.value_or(0.01), "scale");
  }
  Verdict on(GameObject& o, const k::Size& c) const {
    auto* s = o.get<Sprite>();
    if (!s) return {false, "no sprite", {}};
    return pairNear(s->size(), c.x, c.y, c.within.value_or(0.01), "size");
  }
  Verdict on(GameObject& o, const k::Image& c) const {
    auto* s = o.get<Sprite>();
    std::string img = s ? s->image() : "";
    return {s && img == c.image, s ? "image " + inQuotes(img) : "no sprite", {}};
  }
  Verdict on(GameObject& o, const k::Children& c) const {
    return {o.childCount() == static_cast<int>(c.count),
            std::to_string(o.childCount()) + " children",
            {}};
  }
  Verdict on(GameObject& o, const k::Sorting& c) const {
    auto* s = o.get<Sprite>();
    return {s && s->sortingOrder == static_cast<int>(c.order),
            s ? "sorting " + std::to_string(s->sortingOrder) : "no sprite",
            {}};
  }
  // These wrappers give isPlaying and enabled one signature, so that switchedOn can take either as
  // a plain function pointer.
  static bool soundOn(const SoundSource& s) { return s.isPlaying(); }
  static bool particlesOn(const ParticleEffect& p) { return p.isPlaying(); }
  static bool animatorOn(const Animator& a) { return a.enabled(); }
  Verdict on(GameObject& o, const k::Playing&) const {
    return switchedOn<SoundSource>(o, true, soundOn, "no sound source", "playing", "silent");
  }
  Verdict on(GameObject& o, const k::Silent&) const {
    return switchedOn<SoundSource>(o, false, soundOn, "no sound source", "playing", "silent");
  }
  Verdict on(GameObject& o, const k::Emitting&) const {
    return switchedOn<ParticleEffect>(o, true, particlesOn, "no particle effect", "emitting",
                                      "still");
  }
  Verdict on(GameObject& o, const k::Still&) const {
    return switchedOn<ParticleEffect>(o, false, particlesOn, "no particle effect", "emitting",
                                      "still");
  }
  Verdict on(GameObject& o, const k::Animating&) const {
    return switchedOn<Animator>(o, true, animatorOn, "no animation player", "animating", "frozen");
  }
  Verdict on(GameObject& o, const k::Frozen&) const {
    return switchedOn<Animator>(o, false, animatorOn, "no animation player", "animating", "frozen");
  }

  PlayScriptRunner& r_;
  World& w_;
};

PlayScriptRunner::Verdict PlayScriptRunner::check(const Condition& c) {
  // Reads the game without stepping it, so a caller that waits has to step and check again, as the
  // loop of follow-hint does.
  return std::visit(Checker(*this), c.kind);
}

}  // namespace derrick
