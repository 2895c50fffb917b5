/*
 * Builds the keypad panel and keeps what it shows in step with a GrownUpGate, which holds the sum,
 * the typed digits and the lock. A tap arrives by method name, goes to the gate, and show() then
 * redraws the texts and keys from the gate's state. update() redraws without a tap when a lock
 * ends or its countdown reaches another whole second. makeGrownUpCheck has to set the gate and
 * fill the ids before the first show(), which uses the gate without a null test.
 */
#include "shell/grown_up_check.h"

#include <cmath>
#include <string>

#include "kit/sprite_button.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/strings.h"
#include "platform/world.h"
#include "shell/screen_overlay.h"

namespace derrick {

namespace {

constexpr Color kDark{0.17f, 0.17f, 0.17f, 1};
constexpr Color kRed{0.91f, 0.29f, 0.24f, 1};  // signal red
constexpr float kKeyGap = 1.1f, kBoxGap = 0.95f;
// Tap areas narrower than the steps between keys (1.1 across, 1.05 down), so neighbours never
// overlap.
constexpr Vec2 kKeyHit{0.95f, 0.95f};

void setText(GameObject* o, const std::string& text, Color color) {
  if (!o) return;
  if (Text* t = o->get<Text>()) {
    t->text = text;
    t->color = color;
  }
}

void setWords(GameObject* o, std::string words, Color color) {
  if (!o) return;
  if (Text* t = o->get<Text>()) {
    t->setWords(std::move(words));
    t->color = color;
  }
}

// Dimmed keys take no taps, and say so by their look.
void setKeyOpen(GameObject& key, bool open) {
  const float alpha = open ? 1 : 0.5f;
  if (auto* b = key.get<SpriteButton>()) b->setEnabled(open);
  if (auto* s = key.get<Sprite>()) s->color.a = alpha;
  for (const auto& c : key.children())
    if (Text* t = c->get<Text>()) t->color.a = alpha;
}

}  // namespace

// The names must match the strings that makeGrownUpCheck gives its buttons.
const MethodTable& GrownUpCheckPanel::methods() const {
  static const auto table = MethodTable::of<GrownUpCheckPanel>({
      {"key", &GrownUpCheckPanel::key},
      {"erase", &GrownUpCheckPanel::erase},
      {"back", &GrownUpCheckPanel::goBack},
  });
  return table;
}

void GrownUpCheckPanel::key(int number) {
  if (!gate) return;
  switch (gate->type(number % 10, gameTime())) {
    // Returns without show(): the owner's callback may destroy this panel, as RateDialog's does,
    // so no member is touched after it.
    case GrownUpGate::Result::Passed:
      if (passed) passed();
      return;
    // This answer may also have started a lock; show() then puts the countdown before this note.
    case GrownUpGate::Result::Wrong:
      note_ = Note::Wrong;
      break;
    case GrownUpGate::Result::Typed:
      note_ = Note::Hint;
      break;
    case GrownUpGate::Result::Locked:
      break;
  }
  show();
}

void GrownUpCheckPanel::erase() {
  if (!gate) return;
  gate->erase();
  show();
}

void GrownUpCheckPanel::goBack() {
  if (back) back();
}

void GrownUpCheckPanel::update() {
  if (!gate) return;
  const double wait = gate->lockedFor(gameTime());
  // Skips the redraw while the lock state and the whole second on show are unchanged: 9.4 s left
  // still reads 10, 9.0 s reads 9 and redraws. With no wait left, only a lock that has just ended
  // gets past this test.
  if ((wait > 0) == locked_ && (wait <= 0 || static_cast<int>(std::ceil(wait)) == shownWait_))
    return;
  if (wait <= 0) note_ = Note::Hint;  // the lock is over: a fresh start
  show();
}

void GrownUpCheckPanel::show() {
  const double wait = gate->lockedFor(gameTime());
  locked_ = wait > 0;
  // Rounded up, so the last 0.2 s still read 1 and a locked keypad never shows 0.
  shownWait_ = locked_ ? static_cast<int>(std::ceil(wait)) : -1;
  setText(resolve(question_), gate->question(), kDark);
  const std::string& typed = gate->entry();
  // Boxes beyond the typed digits are blanked, which also empties them after a wrong answer.
  for (size_t i = 0; i < digits_.size(); ++i)
    setText(resolve(digits_[i]), i < typed.size() ? std::string(1, typed[i]) : "", kDark);
  for (ObjectId id : keys_)
    if (GameObject* k = resolve(id)) setKeyOpen(*k, !locked_);
  // The seconds in Western digits, like the keys, in every language.
  if (locked_)
    setWords(resolve(message_), tr("check.locked", {{"seconds", std::to_string(shownWait_)}}),
             kRed);
  else if (note_ == Note::Wrong)
    setWords(resolve(message_), tr("check.wrong"), kRed);
  else
    setWords(resolve(message_), tr("check.hint"), kDark);
}

// Draws from order + 1 (card) to order + 4 (key labels). The panel keeps a plain pointer to the
// gate, so the gate must outlive it.
GameObject& makeGrownUpCheck(GameObject& parent, GrownUpGate& gate, int order) {
  GameObject& check = world().create("GrownUpCheck", &parent);
  check.setLocalPosition({0, 0, -0.1f});
  auto& panel = check.add<GrownUpCheckPanel>();
  panel.gate = &gate;

  makeSprite(check, "GrownUpCard", "shell/check-card", {0, 0, 0}, order + 1);
  // The title starts beside the card's lock and keeps clear of the way back.
  makeWords(check, "GrownUpTitle", "check.title", {-1.05f, 2.3f, -0.01f}, 0.32f, kDark, order + 2,
            false, {3.8f, 0.45f})
      .get<Text>()
      ->align = Text::Align::Left;
  // The sum reads left to right in every language, as the keys do.
  panel.question_ = makeText(check, "GrownUpQuestion", "", {0, 1.65f, -0.01f}, 0.6f, kDark,
                             order + 2, true, {5, 0.7f})
                        .id();

  for (int i = 0; i < GrownUpGate::kDigits; ++i) {
    const std::string n = std::to_string(i + 1);
    GameObject& box = makeSprite(check, "GrownUpEntry" + n, "shell/entry-box",
                                 {(i - 1) * kBoxGap, 0.7f, -0.01f}, order + 2);
    panel.digits_.push_back(makeText(box, "GrownUpDigit" + n, "", {0, 0, -0.01f}, 0.5f, kDark,
                                     order + 3, true, {0.7f, 0.7f})
                                .id());
  }
  // Listed with the number keys so that a lock dims it too.
  panel.keys_.push_back(makeButton(check, "KeyErase", "shell/key-erase", {2.2f, 0.7f, -0.02f},
                                   order + 3, kKeyHit, check, "erase")
                            .id());

  // 1 to 5 above, 6 to 9 and 0 below, as on a phone's keypad turned on its side.
  for (int k = 1; k <= 10; ++k) {
    // For k = 7: digit 7, column 1, row 1, at x -1.1, y -1.5. For k = 10: digit 0, column 4, row
    // 1; the button sends 10 and key() turns it back into 0.
    const int digit = k % 10, column = (k - 1) % 5, row = (k - 1) / 5;
    const std::string name = "Key" + std::to_string(digit);
    GameObject& key =
        makeButton(check, name, "shell/key", {(column - 2) * kKeyGap, -0.45f - row * 1.05f, -0.02f},
                   order + 3, kKeyHit, check, "key", k);
    makeText(key, name + "Label", std::to_string(digit), {0, 0.02f, -0.01f}, 0.5f, kDark, order + 4,
             true, {0.8f, 0.7f});
    panel.keys_.push_back(key.id());
  }

  panel.message_ = makeText(check, "GrownUpMessage", "", {0, -2.35f, -0.01f}, 0.26f, kDark,
                            order + 2, false, {7, 0.55f})
                       .id();
  // The way back, in the corner: as big as the keys, like every "no" of the game.
  makeButton(check, "GrownUpBack", "shell/no", {3.3f, 2.4f, -0.02f}, order + 3, {1.1f, 1.1f}, check,
             "back")
      .setLocalScale({0.75f, 0.75f, 1});

  // The sum has to exist before the first drawing. A lock left in the gate by an earlier panel
  // shows at once.
  gate.ask();
  panel.show();
  return check;
}

}  // namespace derrick
