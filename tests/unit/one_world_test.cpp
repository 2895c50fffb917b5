// One world, drawn by one hand, and kept so by the layouts: every button and everything a
// finger carries takes the finger on all of its picture; the clouds and the sky are solid;
// and a tanker is the one oil tanker wherever it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sprite_button.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLayouts = fs::path(DERRICK_SOURCE_ASSETS) / "layouts";
const fs::path kSprites = fs::path(DERRICK_SOURCE_ASSETS) / "sprites";

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything a finger carries in the walkthroughs: the names their drag lines start with.
std::set<std::string> carriedInWalkthroughs() {
  const std::string drag = "drag \"";
  std::set<std::string> names;
  for (const auto& e :
       fs::directory_iterator(fs::path(DERRICK_TEST_FIXTURES).parent_path() / "walkthroughs")) {
    std::istringstream lines(readText(e.path()));
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find_first_not_of(" \t");
      if (at == std::string::npos || line.compare(at, drag.size(), drag) != 0) continue;
      const size_t from = at + drag.size(), to = line.find('"', from);
      if (to != std::string::npos) names.insert(line.substr(from, to - from));
    }
  }
  return names;
}

// The opacities an SVG gives its shapes, gradient stops and strokes.
std::vector<double> opacitiesIn(const std::string& art) {
  std::vector<double> found;
  for (const char* attribute :
       {"opacity=\"", "stop-opacity=\"", "fill-opacity=\"", "stroke-opacity=\""})
    for (size_t at = art.find(attribute); at != std::string::npos;
         at = art.find(attribute, at + 1)) {
      const bool own = at == 0 || art[at - 1] == ' ' || art[at - 1] == '"';
      if (own) found.push_back(std::atof(art.c_str() + at + std::strlen(attribute)));
    }
  return found;
}

struct Box {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  void add(Vec3 p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  bool empty() const { return left > right; }
};

// A point of a descendant's own space in the space of `top`, through the local transforms
// between them (top's own transform, scale 0 at a pop-up's start included, is left out).
Vec3 intoSpaceOf(const GameObject& top, const GameObject& from, Vec3 p) {
  for (const GameObject* o = &from; o != &top; o = o->parent()) {
    const Vec3 s = o->localScale();
    p = o->localPosition() + o->localRotation().rotate({p.x * s.x, p.y * s.y, p.z * s.z});
  }
  return p;
}

// The picture a finger sees of an object: its own sprite and those of its children, but
// not of children that take touches of their own, show nothing yet, or lie behind it (a
// button's glow or its stand: around the thing, not the thing).
void addPicture(const GameObject& top, const GameObject& o, Box& box) {
  const Sprite* own = top.get<Sprite>();
  const Sprite* s = o.get<Sprite>();
  if (&o != &top && (o.get<BoxCollider>() || (own && s && s->sortingOrder < own->sortingOrder)))
    return;
  if (s && s->enabled() && s->color.a > 0) {
    const Vec2 d = s->drawSize();
    const float l = -s->pivot.x * d.x, b = -s->pivot.y * d.y;
    for (Vec3 corner :
         {Vec3{l, b, 0}, Vec3{l + d.x, b, 0}, Vec3{l, b + d.y, 0}, Vec3{l + d.x, b + d.y, 0}})
      box.add(intoSpaceOf(top, o, corner));
  }
  for (const auto& c : o.children()) addPicture(top, *c, box);
}

// A finger on the picture's edge lands on the thing: its collider reaches this close to
// every side of the picture (10 art pixels), in the object's own units.
constexpr float kEdge = 0.1f;

TEST(OneWorld, ButtonsAndWhatAFingerCarriesTakeTheFingerOnAllOfTheirPicture) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  const std::set<std::string> carried = carriedInWalkthroughs();
  ASSERT_GT(carried.size(), 20u);
  int looked = 0;
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    ASSERT_NO_THROW(engine.loadScene(scene.buildIndex));
    for (GameObject* o : engine.world().allObjects()) {
      const BoxCollider* c = o->get<BoxCollider>();
      if (!c || (!o->get<SpriteButton>() && !carried.count(o->name()))) continue;
      Box picture;
      addPicture(*o, *o, picture);
      if (picture.empty()) continue;
      ++looked;
      const float over = std::max({c->center.x - c->size.x / 2 - picture.left,
                                   picture.right - (c->center.x + c->size.x / 2),
                                   c->center.y - c->size.y / 2 - picture.bottom,
                                   picture.top - (c->center.y + c->size.y / 2)});
      EXPECT_LE(over, kEdge) << "scene " << scene.buildIndex << ": \"" << o->name()
                             << "\": its picture reaches " << over
                             << " units past its collider, where a finger misses it";
    }
  }
  EXPECT_GT(looked, 100);  // the buttons and draggables of every scene were found
}

// The one sky and the one kind of cloud are solid: nothing shows through a cloud, and two
// clouds that overlap show one outline. So are their pictures in every scene.
TEST(OneWorld, TheSkyAndTheCloudsAreSolid) {
  std::set<std::string> images;
  for (const char* prefab : {"cloud", "sky"}) {
    SCOPED_TRACE(prefab);
    std::vector<const json*> objects;
    const json doc = json::parse(readText(kLayouts / "prefabs" / (std::string(prefab) + ".json")));
    objects.push_back(&doc);
    for (size_t i = 0; i < objects.size(); ++i) {
      for (const json& c : objects[i]->value("components", json::array())) {
        if (c.value("type", "") != "Sprite") continue;
        images.insert(c.value("image", ""));
        if (c.contains("color") && c["color"].is_array() && c["color"].size() == 4) {
          EXPECT_EQ(c["color"][3], 1) << "a see-through " << prefab;
        }
      }
      if (auto kids = objects[i]->find("children"); kids != objects[i]->end())
        for (const json& child : *kids) objects.push_back(&child);
    }
  }
  for (const std::string& image : images) {
    SCOPED_TRACE(image);
    const std::string art = readText(kSprites / (image + ".svg"));
    ASSERT_FALSE(art.empty());
    for (double opacity : opacitiesIn(art)) EXPECT_GE(opacity, 1.0) << "see-through art";
  }
  // Drawn in a scene, nothing of them is turned see-through either.
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    ASSERT_NO_THROW(engine.loadScene(scene.buildIndex));
    for (GameObject* o : engine.world().allObjects()) {
      const Sprite* s = o->get<Sprite>();
      if (s && images.count(s->image())) {
        EXPECT_EQ(s->color.a, 1) << "scene " << scene.buildIndex << ": \"" << o->name() << "\"";
      }
    }
  }
}

// Every sprite image a layout names, with the file that names it.
void imagesOf(const json& v, const std::string& file,
              std::multimap<std::string, std::string>& out) {
  if (v.is_object()) {
    if (v.value("type", "") == "Sprite") {
      if (v.contains("image") && v["image"].is_string()) out.emplace(v["image"], file);
      if (v.contains("frames"))
        for (const json& f : v["frames"])
          if (f.is_array() && f.size() == 2 && f[1].is_string()) out.emplace(f[1], file);
    }
    for (const auto& [key, value] : v.items()) imagesOf(value, file, out);
  } else if (v.is_array()) {
    for (const json& e : v) imagesOf(e, file, out);
  }
}

// The tanker drives in six scenes and is the same tanker in all of them: the oil-tanker
// prefab, its own picture named by no other layout, no other picture of a road tanker, and
// every object called a tanker drawn by it (the tanker ship at sea apart).
TEST(OneWorld, EveryTankerIsTheOneOilTanker) {
  const std::set<std::string> prefabArt = {"tanker5/tanker", "tanker5/tire"};
  const std::set<std::string> notRoadTankers = {"loading15/tanker"};  // the ship
  std::multimap<std::string, std::string> named;
  for (const auto& e : fs::recursive_directory_iterator(kLayouts))
    if (e.path().extension() == ".json")
      imagesOf(json::parse(readText(e.path())), e.path().filename().string(), named);
  auto tankerArt = [](const std::string& image) {
    return image.substr(image.rfind('/') + 1).find("tanker") != std::string::npos;
  };
  for (const auto& [image, file] : named) {
    if (prefabArt.count(image)) {
      EXPECT_EQ(file, "oil-tanker.json") << image << ": the tanker's art, drawn without its prefab";
    } else {
      EXPECT_FALSE(tankerArt(image) && !notRoadTankers.count(image))
          << file << " draws a tanker of its own: " << image;
    }
  }
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  auto tankerName = [](const std::string& name) {
    return name.rfind("tanker", 0) == 0 &&
           name.find_first_not_of("0123456789", 6) == std::string::npos;
  };
  int tankers = 0;
  for (const SceneEntry& scene : kScenes) {
    Engine engine;
    ASSERT_NO_THROW(engine.loadScene(scene.buildIndex));
    for (GameObject* o : engine.world().allObjects()) {
      if (!tankerName(o->name())) continue;
      std::set<std::string> drawn;
      std::vector<const GameObject*> tree{o};
      for (size_t i = 0; i < tree.size(); ++i) {
        if (const Sprite* s = tree[i]->get<Sprite>()) drawn.insert(s->image());
        for (const auto& c : tree[i]->children()) tree.push_back(c.get());
      }
      if (std::any_of(notRoadTankers.begin(), notRoadTankers.end(),
                      [&](const std::string& i) { return drawn.count(i) > 0; }))
        continue;
      ++tankers;
      EXPECT_TRUE(drawn.count("tanker5/tanker"))
          << "scene " << scene.buildIndex << ": \"" << o->name() << "\" is not the oil tanker";
    }
  }
  EXPECT_EQ(tankers, 8);  // scenes 5 to 10 one each, the finale two
}

}  // namespace
}  // namespace derrick
