// A sprite: an image drawn at its object's world transform, centred on its pivot.
//
// Simple sprites take the image's own size; sliced sprites keep their corners and stretch
// their middle to `size`; tiled sprites repeat the image over `size`. A frame sprite has a
// named collection of images (frames) and shows the one chosen by name. Sprites drawn with
// the same material share its texture offset (scrolling backgrounds).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace derrick {

enum class DrawMode { Simple, Sliced, Tiled };

// The tiles one tiled sprite may cut into (a layout asking for more is refused; the
// renderer stops there too).
inline constexpr int kMaxTiles = 10000;

// Slice insets of a sliced sprite, in art pixels of its image.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Sprite : public Component {
 public:
  Color color;
  // How bright the face is drawn, over the colour scripts set (a pressed button's face is
  // darker for a moment): red, green and blue are multiplied by it.
  float shade = 1;
  int sortingOrder = 0;
  DrawMode drawMode = DrawMode::Simple;
  Insets border;
  std::string material;  // empty: the sprite's own texture, no offset
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false, flipY = false;

  void setImage(std::string resource) { image_ = std::move(resource); }
  // The image shown now: the chosen frame's, or the sprite's own.
  const std::string& image() const;

  // Sliced and tiled sprites: width and height in world units.
  Vec2 size() const;
  void setSize(Vec2 s) {
    size_ = s;
    sizeSet_ = true;
  }
  // The image's own size in world units (1 x 1 when it has none).
  Vec2 naturalSize() const;
  // What is drawn, in world units before the object's scale.
  Vec2 drawSize() const { return drawMode == DrawMode::Simple ? naturalSize() : size(); }
  // World centre of the drawn rectangle.
  Vec3 worldCenter() const;

  // Frames: -1 for none.
  int frameId(std::string_view name) const;
  void setFrame(int id);
  bool setFrame(std::string_view name);
  int frame() const { return frame_; }
  const std::vector<std::pair<std::string, std::string>>& frames() const { return frames_; }
  void setFrames(std::vector<std::pair<std::string, std::string>> frames) {
    frames_ = std::move(frames);
  }

  void configure(FieldReader& f) override;

 private:
  std::string image_;
  Vec2 size_{1, 1};
  bool sizeSet_ = false;
  std::vector<std::pair<std::string, std::string>> frames_;
  int frame_ = -1;
};

// Text drawn in the scene (UTF-8), for panels and messages. The game's words come from the
// table of strings by key (a layout's "key", setWords in code), in the player's language
// and its direction; "text" is shown as it is (tests, numbers).
class Text : public Component {
 public:
  enum class Align { Left, Center, Right };
  // Bytes of text a layout may give (the longest shipped is under 300); text drawn is cut
  // there too, so a text never takes longer to lay out than a screenful.
  static constexpr size_t kMaxBytes = 4096;
  std::string text;
  std::string key;        // the table's key the text came from, if it did
  float fontSize = 0.4f;  // line height in world units
  Color color{0.17f, 0.17f, 0.17f, 1};
  int sortingOrder = 0;
  Align align = Align::Center;
  bool bold = false;
  float wrapWidth = 0;  // world units; 0: one line per line of text
  // The room the text has, in world units about its position (centred, or from it for left
  // and right alignment): lines wrap at its width and the letters shrink until the text
  // fits it. {0, 0}: no room is set.
  Vec2 box{0, 0};
  // Written from right to left (the language's words): lines run and align that way, and
  // "left" and "right" mean the line's start and end.
  bool rightToLeft = false;

  // A text of the game in the player's language and its direction.
  void setWords(std::string words);

  void configure(FieldReader& f) override;
};

// A layout field naming art (a sprite's image or frames, a particle's image, an animation
// frame) is refused at load when the art cannot be drawn, naming the object and the file.
void needArt(FieldReader& f, std::string_view field, const std::string& resource,
             const std::string& who);

// The texture offset of each shared material, for the whole process.
Vec2& materialOffset(const std::string& material);

}  // namespace derrick
