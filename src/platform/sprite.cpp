/*
 * Loads sprites and texts from layout fields, refusing bad values at load, and works out which
 * image a sprite shows, how large it is and where its centre lies. The natural size follows the
 * image of the current frame, so changing frames can change size() unless a size was set.
 * Sprite::configure() depends on its order: frames come before the name that picks one, and the
 * art and tile checks run once the fields they use are read.
 */
#include "platform/sprite.h"

#include <cmath>
#include <map>

#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/image_info.h"
#include "platform/layout_fields.h"
#include "platform/strings.h"

namespace derrick {

namespace {
constexpr Range kSpriteSizeRange{0, 100000};  // sliced and tiled sizes, world units
}

const std::string& Sprite::image() const {
  // With three frames, 0 to 2 pick from the list; an index outside it, such as -1 or 3, falls back
  // to the sprite's own image.
  if (frame_ >= 0 && frame_ < static_cast<int>(frames_.size())) return frames_[frame_].second;
  return image_;
}

Vec2 Sprite::naturalSize() const {
  if (auto s = imageWorldSize(image())) return *s;
  return {1, 1};
}

Vec2 Sprite::size() const { return sizeSet_ ? size_ : naturalSize(); }

Vec3 Sprite::worldCenter() const {
  Vec2 d = drawSize();
  // The pivot is a fraction of the drawn size: for 4 x 2 units, pivot (0, 0) puts the centre at
  // (2, 1) and pivot (0.5, 0.5) puts it at the object's origin.
  Vec3 local{(0.5f - pivot.x) * d.x, (0.5f - pivot.y) * d.y, 0};
  return object().transformPoint(local);
}

int Sprite::frameId(std::string_view name) const {
  // An empty name matches nothing, even a frame whose name is empty. Where two frames share a
  // name, the loop finds the first.
  if (name.empty()) return -1;
  for (size_t i = 0; i < frames_.size(); ++i)
    if (frames_[i].first == name) return static_cast<int>(i);
  return -1;
}

void Sprite::setFrame(int id) {
  // An id out of range leaves the current frame as it is, so the -1 of a failed frameId() does no
  // more than nothing.
  if (id >= 0 && id < static_cast<int>(frames_.size())) frame_ = id;
}

bool Sprite::setFrame(std::string_view name) {
  int id = frameId(name);
  if (id < 0) return false;
  frame_ = id;
  return true;
}

void Sprite::configure(FieldReader& f) {
  f.read("image", image_);
  f.read("color", color);
  f.read("order", sortingOrder);
  std::string mode;
  if (f.read("mode", mode)) {
    if (mode == "simple")
      drawMode = DrawMode::Simple;
    else if (mode == "sliced")
      drawMode = DrawMode::Sliced;
    else if (mode == "tiled")
      drawMode = DrawMode::Tiled;
    else
      f.fail("mode", "expected \"simple\", \"sliced\" or \"tiled\"");
  }
  Vec2 s;
  if (f.read("size", s, kSpriteSizeRange)) setSize(s);
  std::vector<float> b;
  if (f.read("border", b, {0, kMaxSvgPixels})) {
    if (b.size() != 4) f.fail("border", "expected [left, right, top, bottom] in art pixels");
    border = {b[0], b[1], b[2], b[3]};
  }
  f.read("material", material);
  f.read("pivot", pivot, {-100, 100});
  f.read("flipX", flipX);
  f.read("flipY", flipY);
  f.read("frames", frames_);
  std::string first;
  // Looked up in the frames just read. An empty name fails too, since frameId() never finds it.
  if (f.read("frame", first) && !setFrame(first))
    f.fail("frame", "no frame named \"" + first + "\"");
  if (image_.empty() && frames_.empty()) f.fail("image", "a sprite needs an image or frames");
  // Missing or broken art dies at load, naming the file and the object that wanted it.
  needArt(f, "image", image_, object().name());
  // Every frame is checked, not just the one shown first, so a bad one is found at load and not
  // when an animation reaches it.
  for (const auto& [name, resource] : frames_) needArt(f, "frames", resource, object().name());
  // Each tile is a piece to draw: a tiny image over a huge size would be millions.
  if (drawMode == DrawMode::Tiled && sizeSet_) {
    Vec2 tile = naturalSize();
    // Partly covered tiles count whole: 10 x 3 units of a 4 x 2 image is 3 * 2 = 6 tiles. The
    // product stays in floating point, since 100000 x 100000 units of a 1 x 1 image gives
    // 10000000000, past an int's range.
    double tiles = std::ceil(size_.x / tile.x) * std::ceil(size_.y / tile.y);
    if (tiles > kMaxTiles)
      f.fail("size", "a tiled " + std::to_string(size_.x) + " x " + std::to_string(size_.y) +
                         " of an image " + std::to_string(tile.x) + " x " + std::to_string(tile.y) +
                         " units is " + std::to_string(tiles) + " tiles; at most " +
                         std::to_string(kMaxTiles) + " are drawn");
  }
}

void needArt(FieldReader& f, std::string_view field, const std::string& resource,
             const std::string& who) {
  // A sprite made of frames alone has no image of its own, which is allowed.
  if (resource.empty()) return;
  if (std::string why = artProblem(resource); !why.empty())
    f.fail(field, "\"" + cutForMessage(who) + "\" wants the image \"" + cutForMessage(resource) +
                      "\", but " + why);
}

void Text::setWords(std::string words) {
  text = std::move(words);
  // The direction is taken from the strings in use at this moment; a text assigned directly, as
  // the "text" field is, leaves the flag unchanged.
  rightToLeft = strings().rightToLeft();
}

void Text::configure(FieldReader& f) {
  f.read("text", text);
  if (text.size() > kMaxBytes)
    f.fail("text", "a text of " + std::to_string(text.size()) + " bytes; at most " +
                       std::to_string(kMaxBytes) + " are drawn");
  if (f.read("key", key)) {
    // Only a text with words in it conflicts with a key; an empty "text" beside a key is accepted.
    if (!text.empty()) f.fail("key", "a text has a key or a text, not both");
    if (!strings().has(key))
      f.fail("key", "no text has the key \"" + cutForMessage(key) + "\" in assets/strings/en.json");
    setWords(tr(key));
  }
  f.read("box", box, {0, 10000});
  f.read("size", fontSize, {0.01, 100});
  f.read("color", color);
  f.read("order", sortingOrder);
  f.read("bold", bold);
  f.read("wrap", wrapWidth, {0, 10000});
  std::string a;
  if (f.read("align", a)) {
    if (a == "left")
      align = Align::Left;
    else if (a == "center")
      align = Align::Center;
    else if (a == "right")
      align = Align::Right;
    else
      f.fail("align", "expected \"left\", \"center\" or \"right\"");
  }
}

Vec2& materialOffset(const std::string& material) {
  static std::map<std::string, Vec2> offsets;
  // A name asked for the first time gets its own entry. Adding entries to a std::map moves none of
  // the others, so references handed out earlier stay valid, and callers using the same name share
  // one offset.
  return offsets[material];
}

}  // namespace derrick
