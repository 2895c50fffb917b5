#include "scenes/land/panel/rate_us.h"

#include <cstdio>

#include "kit/idle_hint.h"
#include "kit/sprite_button.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "shell/grown_up_check.h"
#include "shell/rate_dialog.h"

namespace derrick {

DERRICK_COMPONENT(RateUs);

namespace {
constexpr int kCheckOrder = 620;  // in front of the box's own card and buttons
}

void RateUs::configure(FieldReader& f) {
  f.readRef("rateUsBox", rateUsBox);
  f.readRef("nextBtn", nextBtn);
}

const MethodTable& RateUs::methods() const {
  static const auto table = MethodTable::of<RateUs>({
      {"BtnYes", &RateUs::BtnYes},
      {"BtnNo", &RateUs::BtnNo},
  });
  return table;
}

GrownUpGate& RateUs::gate() {
  if (auto* dialog = dynamic_cast<RateDialog*>(&ratePrompt())) return dialog->gate();
  static GrownUpGate own;
  return own;
}

GameObject* RateUs::childOfBox(const char* name) const {
  GameObject* box = resolve(rateUsBox);
  if (!box) return nullptr;
  for (const auto& c : box->children())
    if (c->name() == name && !c->destroying()) return c.get();
  return nullptr;
}

void RateUs::BtnYes() { showCheck(true); }

void RateUs::BtnNo() {
  if (GameObject* box = resolve(rateUsBox)) box->setActive(false);
  showWayOn();
}

// A fresh sum each time the check is shown; a lock stays for the run.
void RateUs::showCheck(bool on) {
  GameObject* box = resolve(rateUsBox);
  if (!box) return;
  if (GameObject* old = childOfBox("GrownUpCheck")) world().destroy(*old);
  if (GameObject* ask = childOfBox("RateAsk")) ask->setActive(!on);
  if (!on) return;
  auto* panel = makeGrownUpCheck(*box, gate(), kCheckOrder).get<GrownUpCheckPanel>();
  panel->passed = [this] { rated(); };
  panel->back = [this] { showCheck(false); };
}

bool RateUs::alreadyRated() {
  const Settings& s = engine().settings();
  return s.getInt(kRatedKey) == 1 || s.getInt(RatePrompt::kRatedKey) != 0;
}

// There is no store on this platform: the answer is kept and the way out only noted. The
// rate prompt hears of it too, so it does not ask again either.
void RateUs::rated() {
  std::fprintf(stderr, "rate: a grown-up chose to rate the game\n");
  engine().settings().setInt(kRatedKey, 1);
  ratePrompt().rated();
  showWayOn();
  showCheck(false);
  if (GameObject* box = resolve(rateUsBox)) box->setActive(false);
}

void RateUs::showWayOn() {
  GameObject* way = resolve(nextBtn);
  if (!way) missing(object(), "way on");
  way->setActive(true);
  need<SpriteButton>(*way, "sprite button").setEnabled(true);
  IdleHint::awaitPress(way->name());
}

}  // namespace derrick
