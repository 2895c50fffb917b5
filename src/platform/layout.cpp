#include "platform/layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/small_file.h"
#include "platform/world.h"

namespace derrick {

using nlohmann::json;

// Finds the component's JSON path by its address, so setPath must have been given the same
// pointer. A component without a recorded path is still reported, with "?" in place of the path.
void LayoutChecker::fail(const Component& c, const std::string& field,
                         const std::string& what) const {
  auto it = paths_.find(&c);
  std::string path = it == paths_.end() ? "?" : it->second;
  throw LayoutError(file_, path + "/" + field, what);
}

namespace {

// The layout files of the assets folder, listed once and listed again only when the folder
// changes (a scene change would otherwise read the whole folder each time).
struct LayoutListing {
  std::filesystem::path dir;
  std::filesystem::file_time_type written{};
  std::vector<std::filesystem::path> files;  // sorted
};

const std::vector<std::filesystem::path>* layoutFiles() {
  static LayoutListing listing;
  std::error_code ec;
  std::filesystem::path dir = assetsDir() / "layouts";
  const auto written = std::filesystem::last_write_time(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) return nullptr;
  if (listing.dir != dir || listing.written != written) {
    listing = {dir, written, {}};
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") listing.files.push_back(e.path());
    std::sort(listing.files.begin(), listing.files.end());
  }
  return &listing.files;
}

}  // namespace

std::optional<std::filesystem::path> LayoutLoader::sceneFile(int index) const {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d-", index);
  const std::vector<std::filesystem::path>* files = layoutFiles();
  if (!files) return std::nullopt;
  for (const auto& f : *files)
    if (f.filename().string().rfind(prefix, 0) == 0) return f;  // the first in order
  return std::nullopt;
}

namespace {

// Bounds no shipped layout comes near (docs/layouts.md): they keep loading linear.
constexpr size_t kMaxLayoutNesting = 256;  // JSON levels of one file
constexpr int kMaxObjectDepth = 64;        // levels of children
constexpr double kMaxScale = 10000;
// Objects one build makes, its prefabs' objects included: prefabs of many children built on
// prefabs of many children would otherwise multiply at each level.
constexpr size_t kMaxObjects = 50000;

// The deepest nesting of a document, measured without recursion.
size_t nesting(const json& doc) {
  size_t deepest = 0;
  std::vector<std::pair<const json*, size_t>> todo{{&doc, 1}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    if (v->is_structured())
      for (const auto& e : *v) todo.emplace_back(&e, depth + 1);
  }
  return deepest;
}

json parseText(const std::string& text, const std::string& file) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    throw LayoutError(file, "", std::string("not valid JSON: ") + e.what());
  }
  // Building walks the tree recursively: a bound on its depth keeps that short and linear.
  if (nesting(doc) > kMaxLayoutNesting)
    throw LayoutError(file, "",
                      "nested deeper than " + std::to_string(kMaxLayoutNesting) + " levels");
  return doc;
}

// A file that cannot be read, or is refused by the reader under kLayoutFileLimit, becomes a
// LayoutError with an empty JSON path, since no place in the document is at fault yet.
json parseFile(const std::filesystem::path& file) {
  SmallFile f = readSmallFile(file, kLayoutFileLimit);
  if (f.status != SmallFile::Read) throw LayoutError(file.string(), "", f.error);
  return parseText(f.text, file.string());
}

const std::set<std::string> kObjectKeys = {"name",     "tag",      "active",  "scenery",
                                           "position", "rotation", "scale",   "components",
                                           "children", "prefab",   "override"};

}  // namespace

// One build of a layout (a scene file, a prefab copy): creates the objects, then resolves
// references and runs the checks; on any fault everything it made is taken away again.
struct LayoutLoader::Build {
  LayoutLoader& loader;
  World& world;
  std::string file;
  struct Ref {
    std::string path;
    std::string jsonPath;
    ObjectId* out;
    GameObject* context;  // the prefab copy the reference is relative to
  };
  std::vector<Ref> refs = {};
  struct Template {
    std::string name;
    std::string jsonPath;
  };
  std::vector<Template> templates = {};
  std::vector<GameObject*> tops = {};
  std::vector<std::pair<Component*, std::string>> built = {};
  int depth = 0;
  size_t objects = 0;
  // The scene's top objects by name, shared by the trial builds of its templates, which look
  // there as the scene's own references do (filed once, not once for each template).
  const std::unordered_map<std::string_view, GameObject*>* sharedRoots = nullptr;

  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw LayoutError(file, path, what);
  }

  void checkKeys(const json& entry, const std::string& path) const {
    if (!entry.is_object()) fail(path, "expected an object");
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (!kObjectKeys.count(it.key()))
        fail(path + "/" + cutForMessage(it.key()),
             "unknown key \"" + cutForMessage(it.key()) + "\"");
  }

  // The entry with its prefab (if any) applied under it.
  json effective(const json& entry, const std::string& path) {
    checkKeys(entry, path);
    auto p = entry.find("prefab");
    if (p == entry.end()) {
      if (entry.contains("override"))
        fail(path + "/override", "only a prefab entry changes the children of its prefab");
      return entry;
    }
    if (!p->is_string()) fail(path + "/prefab", "expected the name of a prefab");
    if (++depth > 8) fail(path + "/prefab", "prefabs nest too deep");
    const std::string& name = p->get<std::string>();
    json base = effective(loader.prefab(name, file, path + "/prefab"), path);
    --depth;
    if (auto cs = base.find("components"); cs != base.end()) {
      if (!cs->is_array())
        fail(path + "/prefab", "prefab \"" + cutForMessage(name) + "\": components must be a list");
      for (size_t i = 0; i < cs->size(); ++i) {
        const json& c = (*cs)[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          fail(path + "/prefab", "prefab \"" + cutForMessage(name) + "\": /components/" +
                                     std::to_string(i) +
                                     ": every component is an object with a type");
      }
    }
    if (auto ch = base.find("children"); ch != base.end() && !ch->is_array())
      fail(path + "/prefab", "prefab \"" + cutForMessage(name) + "\": children must be a list");
    // The prefab's own children are changed first, so a path never names an appended child.
    if (auto o = entry.find("override"); o != entry.end()) {
      if (!o->is_object()) fail(path + "/override", "expected an object of child paths");
      for (auto it = o->begin(); it != o->end(); ++it) {
        const std::string at = path + "/override/" + cutForMessage(it.key());
        json* child = prefabChild(base, it.key());
        if (!child)
          fail(at, "prefab \"" + cutForMessage(name) + "\" has no child \"" +
                       cutForMessage(it.key()) + "\"");
        if (!it->is_object()) fail(at, "expected an object");
        if (it->contains("prefab") || it->contains("override"))
          fail(at, "a prefab's child is changed here, not built from a prefab");
        checkKeys(*it, at);
        overlay(*child, *it, at);
      }
    }
    json mine = entry;
    mine.erase("override");
    overlay(base, mine, path);
    base.erase("prefab");
    return base;
  }

  // Lays an entry's keys over a built entry: plain keys replace, components merge by type
  // (each with the first of its type not merged yet), children are appended.
  void overlay(json& base, const json& entry, const std::string& path) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      if (k == "prefab") continue;
      if (k == "components") {
        if (!it->is_array()) fail(path + "/components", "expected a list");
        json& mine = base["components"];
        if (!mine.is_array()) mine = json::array();
        std::vector<bool> merged(mine.size(), false);
        for (const auto& c : *it) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(path + "/components", "a component needs a type");
          bool done = false;
          for (size_t i = 0; i < mine.size() && !done; ++i)
            if (!merged[i] && mine[i]["type"] == c["type"]) {
              mine[i].update(c);
              merged[i] = done = true;
            }
          if (!done) mine.push_back(c);
        }
      } else if (k == "children") {
        if (!it->is_array()) fail(path + "/children", "expected a list");
        json& kids = base["children"];
        if (!kids.is_array()) kids = json::array();
        for (const auto& c : *it) kids.push_back(c);
      } else {
        base[k] = *it;
      }
    }
  }

  // The entry of the child at a path of names ("tire1", "cab/door") under a built prefab
  // entry. The children of a child that is itself a prefab copy are that prefab's, and its
  // own entry changes them.
  static json* prefabChild(json& entry, const std::string& childPath) {
    json* node = &entry;
    size_t from = 0;
    while (from <= childPath.size()) {
      const size_t slash = childPath.find('/', from);
      const std::string part = childPath.substr(from, slash - from);
      auto kids = node->find("children");
      if (part.empty() || kids == node->end() || !kids->is_array()) return nullptr;
      json* found = nullptr;
      for (auto& c : *kids)
        if (c.is_object() && c.value("name", "") == part) {
          found = &c;
          break;
        }
      if (!found) return nullptr;
      node = found;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return node;
  }

  // Expects a list already checked to hold two or three numbers. The fallback only matters for a
  // missing z: a scale of [2, 3] with fallback {1, 1, 1} becomes (2, 3, 1).
  static Vec3 vec(const json& v, Vec3 fallback) {
    Vec3 out = fallback;
    out.x = v[0].get<float>();
    out.y = v[1].get<float>();
    if (v.size() > 2) out.z = v[2].get<float>();
    return out;
  }

  // The shape is settled before any element is converted, because checkNumber() needs a number.
  // The limit applies to both signs.
  void checkVector(const json& v, const std::string& path, const char* what, double limit) {
    bool ok = v.is_array() && v.size() >= 2 && v.size() <= 3;
    if (ok)
      for (const auto& e : v) ok = ok && e.is_number();
    if (!ok) fail(path, std::string("expected ") + what);
    for (const auto& e : v) checkNumber(e, path, limit);
  }

  void checkNumber(const json& v, const std::string& path, double limit) {
    double d = v.get<double>();
    if (!std::isfinite(d) || d < -limit || d > limit)
      fail(path, "expected numbers from " + std::to_string(-limit) + " to " +
                     std::to_string(limit) + ", found " + cutForMessage(v.dump()));
  }

  GameObject& object(const json& raw, const std::string& path, GameObject* parent,
                     GameObject* context, int level = 1) {
    if (level > kMaxObjectDepth)
      fail(path, "children nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    bool fromPrefab = raw.is_object() && raw.contains("prefab");
    // Only a prefab entry is copied (merged over its prefab); a plain entry is read where it
    // stands, so deep children cost no copy at each level.
    json merged;
    if (fromPrefab) {
      merged = effective(raw, path);
    } else {
      checkKeys(raw, path);
      if (raw.contains("override"))
        fail(path + "/override", "only a prefab entry changes the children of its prefab");
    }
    const json& entry = fromPrefab ? merged : raw;
    if (++objects > kMaxObjects)
      fail(path, "the layout builds more than " + std::to_string(kMaxObjects) +
                     " objects, its prefabs' included");
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
      fail(path + "/name", "every object needs a name");
    GameObject& o = world.create(name->get<std::string>(), parent);
    if (!parent) tops.push_back(&o);
    if (fromPrefab || !context) context = fromPrefab ? &o : context;
    if (auto t = entry.find("tag"); t != entry.end()) {
      if (!t->is_string()) fail(path + "/tag", "expected a string");
      o.setTag(t->get<std::string>());
    }
    if (auto v = entry.find("scenery"); v != entry.end()) {
      if (!v->is_boolean()) fail(path + "/scenery", "expected true or false");
      o.setScenery(v->get<bool>());
    }
    if (auto p = entry.find("position"); p != entry.end()) {
      checkVector(*p, path + "/position", "[x, y] or [x, y, z]", kAnyNumber.hi);
      o.setLocalPosition(vec(*p, {0, 0, 0}));
    }
    if (auto r = entry.find("rotation"); r != entry.end()) {
      if (r->is_number()) {
        checkNumber(*r, path + "/rotation", kAnyNumber.hi);
        o.setLocalEulerAngles({0, 0, r->get<float>()});
      } else {
        checkVector(*r, path + "/rotation", "degrees about z, or [x, y, z]", kAnyNumber.hi);
        o.setLocalEulerAngles(vec(*r, {0, 0, 0}));
      }
    }
    if (auto s = entry.find("scale"); s != entry.end()) {
      if (s->is_number()) {
        checkNumber(*s, path + "/scale", kMaxScale);
        o.setLocalScale({s->get<float>(), s->get<float>(), 1});
      } else {
        checkVector(*s, path + "/scale", "[x, y] or [x, y, z]", kMaxScale);
        o.setLocalScale(vec(*s, {1, 1, 1}));
      }
    }
    if (auto cs = entry.find("components"); cs != entry.end()) {
      if (!cs->is_array()) fail(path + "/components", "expected a list");
      for (size_t i = 0; i < cs->size(); ++i)
        component(o, (*cs)[i], path + "/components/" + std::to_string(i), context);
    }
    if (auto ch = entry.find("children"); ch != entry.end()) {
      if (!ch->is_array()) fail(path + "/children", "expected a list");
      for (size_t i = 0; i < ch->size(); ++i)
        object((*ch)[i], path + "/children/" + std::to_string(i), &o, context, level + 1);
    }
    if (auto a = entry.find("active"); a != entry.end()) {
      if (!a->is_boolean()) fail(path + "/active", "expected true or false");
      o.setActive(a->get<bool>());
    }
    return o;
  }

  void component(GameObject& o, const json& entry, const std::string& path, GameObject* context) {
    if (!entry.is_object()) fail(path, "expected an object");
    auto t = entry.find("type");
    if (t == entry.end() || !t->is_string()) fail(path + "/type", "every component needs a type");
    std::string type = t->get<std::string>();
    std::unique_ptr<Component> c = componentTypes().make(type);
    if (!c) fail(path + "/type", "unknown component type \"" + cutForMessage(type) + "\"");
    Component& added = o.addComponent(std::move(c));
    if (auto e = entry.find("enabled"); e != entry.end()) {
      if (!e->is_boolean()) fail(path + "/enabled", "expected true or false");
      added.setEnabled(e->get<bool>());
    }
    FieldReader reader(entry, file, path,
                       [&](std::string ref, std::string jsonPath, ObjectId* out) {
                         refs.push_back({std::move(ref), std::move(jsonPath), out, context});
                       });
    reader.checkPrefabsWith([&](const std::string& name, const std::string& jsonPath) {
      templates.push_back({name, jsonPath});
    });
    try {
      added.configure(reader);
    } catch (const LayoutError&) {
      throw;
    } catch (const std::exception& e) {
      fail(path, e.what());
    }
    reader.finish();
    built.emplace_back(&added, path);
  }

  // The first top object of each name: this layout's, then the world's (looked up once for
  // all references, not scanned for each).
  std::unordered_map<std::string_view, GameObject*> topsByName = {}, rootsByName = {};
  // The world's roots are filed at the first name this layout does not have itself, so a layout
  // that refers only to its own objects never scans them.
  bool rootsFiled = false;

  const std::unordered_map<std::string_view, GameObject*>& fileRoots() {
    if (!rootsFiled) {
      for (GameObject* top : world.roots())
        if (!top->destroying()) rootsByName.emplace(top->name(), top);
      rootsFiled = true;
    }
    return rootsByName;
  }

  GameObject* lookup(const Ref& r) {
    std::string_view path = r.path;
    auto next = [&]() {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      return part;
    };
    if (path.empty()) return nullptr;
    std::string_view first = next();
    GameObject* at = nullptr;
    if (first == ".") {
      at = r.context;
    } else {
      if (auto it = topsByName.find(first); it != topsByName.end()) at = it->second;
      if (!at) {
        const auto& roots = sharedRoots ? *sharedRoots : fileRoots();
        if (auto it = roots.find(first); it != roots.end()) at = it->second;
      }
    }
    while (at && !path.empty()) {
      std::string_view part = next();
      GameObject* child = nullptr;
      for (const auto& c : at->children())
        if (c->name() == part) {
          child = c.get();
          break;
        }
      at = child;
    }
    return at;
  }

  void finish() {
    for (GameObject* top : tops) topsByName.emplace(top->name(), top);
    for (const Ref& r : refs) {
      GameObject* target = lookup(r);
      if (!target) fail(r.jsonPath, "no object at \"" + cutForMessage(r.path) + "\"");
      *r.out = target->id();
    }
    // A collider laid out without a size covers its object's picture.
    for (auto& [c, path] : built)
      if (BoxCollider* b = c->asBoxCollider(); b && b->fitsSprite) b->fitToSprite();
    LayoutChecker checker(file);
    for (auto& [c, path] : built) checker.setPath(c, path);
    for (auto& [c, path] : built) c->check(checker);
    // Each template once a scene, however many fields name it (its own templates too, so a
    // prefab that names itself is checked once).
    for (const Template& t : templates)
      if (loader.checkedTemplates_.insert(t.name).second) {
        loader.templateNames_.push_back(t.name);
        checkTemplate(t);
      }
  }

  // A template that scripts copy at run time must exist and build now, with this scene's
  // objects around it, so that a misspelt name fails the load rather than the copy.
  void checkTemplate(const Template& t) {
    loader.prefab(t.name, file, t.jsonPath);
    Build trial{loader, world, file};
    trial.sharedRoots = sharedRoots ? sharedRoots : &fileRoots();
    try {
      trial.object(json{{"prefab", t.name}}, "", nullptr, nullptr);
      trial.finish();
    } catch (const LayoutError& e) {
      trial.undo();
      fail(t.jsonPath, "the prefab \"" + t.name + "\" cannot be built: " + e.what());
    }
    trial.undo();
  }

  void undo() {
    // Last made first: each is then at the end of the world's list, found at once.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) world.detach(**it).reset();
    tops.clear();
  }
};

const json& LayoutLoader::prefab(const std::string& name, const std::string& file,
                                 const std::string& path) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  if (std::string why = unsafeResourceName(name); !why.empty())
    throw LayoutError(file, path, "not a prefab name: \"" + cutForMessage(name) + "\" is " + why);
  if (auto given = prefabTexts_.find(name); given != prefabTexts_.end()) {
    json j = parseText(given->second, "prefab " + name);
    if (!j.is_object()) throw LayoutError("prefab " + name, "", "a prefab is one object");
    return prefabs_.emplace(name, std::move(j)).first->second;
  }
  std::filesystem::path p = assetsDir() / "layouts" / "prefabs" / (name + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec))
    throw LayoutError(
        file, path,
        "no prefab \"" + cutForMessage(name) + "\" (" + cutForMessage(p.string(), 300) + ")");
  json j = parseFile(p);
  if (!j.is_object()) throw LayoutError(p.string(), "", "a prefab is one object");
  return prefabs_.emplace(name, std::move(j)).first->second;
}

// The document's own shape, checked before anything of it is built: its list of objects.
static const json& documentObjects(LayoutLoader::Build& b, const json& doc) {
  if (!doc.is_object()) b.fail("", "a layout is an object with \"objects\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "about")
      b.fail("/" + cutForMessage(it.key()), "unknown key \"" + cutForMessage(it.key()) + "\"");
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array())
    b.fail("/objects", "expected a list of objects");
  return *objects;
}

static void buildJson(LayoutLoader::Build& b, const json& doc) {
  const json& objects = documentObjects(b, doc);
  for (size_t i = 0; i < objects.size(); ++i)
    b.object(objects[i], "/objects/" + std::to_string(i), nullptr, nullptr);
}

// Builds a whole scene document; on any fault nothing of it stays in the world.
static void buildAll(LayoutLoader& loader, World& world, const std::string& file, const json& doc) {
  LayoutLoader::Build b{loader, world, file};
  try {
    buildJson(b, doc);
    b.finish();
  } catch (const json::exception& e) {
    // A shape no check above foresaw is still a refused layout, never a crash.
    b.undo();
    throw LayoutError(file, "", std::string("cannot be built: ") + e.what());
  } catch (...) {
    b.undo();
    throw;
  }
}

void LayoutLoader::build(const std::filesystem::path& file, World& world) {
  json doc = parseFile(file);
  checkedTemplates_.clear();
  templateNames_.clear();
  buildAll(*this, world, file.string(), doc);
  findTemplateImages();
}

struct LayoutLoader::StagedBuild::State {
  LayoutLoader& loader;
  json doc;
  Build build;
  bool checked = true;
  const json* objects = nullptr;
  size_t next = 0;
  bool done = false;
};

LayoutLoader::StagedBuild::StagedBuild(std::unique_ptr<State> state) : state_(std::move(state)) {}

LayoutLoader::StagedBuild::~StagedBuild() {
  if (state_ && !state_->done) state_->build.undo();
}

size_t LayoutLoader::StagedBuild::piecesLeft() const {
  return state_->objects ? state_->objects->size() - state_->next : 0;
}

std::unique_ptr<LayoutLoader::StagedBuild> LayoutLoader::beginBuild(
    const std::filesystem::path& file, World& world, bool checked) {
  auto state = std::unique_ptr<StagedBuild::State>(
      new StagedBuild::State{*this, parseFile(file), Build{*this, world, file.string()}, checked});
  checkedTemplates_.clear();
  templateNames_.clear();
  state->objects = &documentObjects(state->build, state->doc);
  return std::unique_ptr<StagedBuild>(new StagedBuild(std::move(state)));
}

bool LayoutLoader::StagedBuild::step() {
  State& s = *state_;
  if (s.done) return true;
  try {
    if (s.next < s.objects->size()) {
      const size_t i = s.next++;
      s.build.object((*s.objects)[i], "/objects/" + std::to_string(i), nullptr, nullptr);
      return false;
    }
    if (s.checked) {
      s.build.finish();
    } else {
      // Unchecked: the templates it names are noted for their art, not built.
      for (const auto& t : s.build.templates)
        if (s.loader.checkedTemplates_.insert(t.name).second)
          s.loader.templateNames_.push_back(t.name);
    }
  } catch (const json::exception& e) {
    s.build.undo();
    s.done = true;
    throw LayoutError(s.build.file, "", std::string("cannot be built: ") + e.what());
  } catch (...) {
    s.build.undo();
    s.done = true;
    throw;
  }
  s.done = true;
  s.loader.findTemplateImages();
  return true;
}

// Only the templates the build took (fields read as "prefab:NAME") are followed, each built
// once already, so every prefab reached here has been checked; a string that only looks
// like one (an "about", a text) is nobody's template.
void LayoutLoader::findTemplateImages() {
  templateImages_.clear();
  size_t visited = 0;
  // Sprites of one prefab object and its children, nested prefabs included.
  std::function<void(const json&, Vec2, int)> images = [&](const json& o, Vec2 scale, int depth) {
    if (!o.is_object() || depth > 8 || ++visited > kMaxObjects) return;
    if (auto s = o.find("scale"); s != o.end()) {
      if (s->is_number()) scale = {scale.x * s->get<float>(), scale.y * s->get<float>()};
      if (s->is_array() && s->size() >= 2 && (*s)[0].is_number() && (*s)[1].is_number())
        scale = {scale.x * (*s)[0].get<float>(), scale.y * (*s)[1].get<float>()};
    }
    if (auto p = o.find("prefab"); p != o.end() && p->is_string()) {
      try {
        images(prefab(p->get<std::string>(), "", ""), scale, depth + 1);
      } catch (const LayoutError&) {
      }
    }
    auto isString = [](const json& c, const char* key) {
      auto it = c.find(key);
      return it != c.end() && it->is_string();
    };
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
      for (const auto& c : *cs) {
        if (!c.is_object() || !isString(c, "type") || c["type"] != "Sprite") continue;
        if (isString(c, "image")) templateImages_.push_back({c["image"].get<std::string>(), scale});
        // Frames: [["name", "image"], ...].
        if (auto fs = c.find("frames"); fs != c.end() && fs->is_array())
          for (const auto& f : *fs)
            if (f.is_array() && f.size() == 2 && f[1].is_string())
              templateImages_.push_back({f[1].get<std::string>(), scale});
      }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
      for (const auto& c : *ch) images(c, scale, depth + 1);
    if (auto ov = o.find("override"); ov != o.end() && ov->is_object())
      for (const auto& c : *ov) images(c, scale, depth + 1);
  };
  for (const std::string& name : templateNames_) {
    try {
      images(prefab(name, "", ""), {1, 1}, 0);
    } catch (const LayoutError&) {
    }
  }
}

void LayoutLoader::buildText(const std::string& text, const std::string& file, World& world) {
  json doc = parseText(text, file);
  checkedTemplates_.clear();
  templateNames_.clear();
  buildAll(*this, world, file, doc);
  findTemplateImages();
}

void LayoutLoader::usePrefabTexts(std::map<std::string, std::string> texts) {
  prefabTexts_ = std::move(texts);
  prefabs_.clear();
}

// Builds the copy as a one-entry layout, so it gets the same merging, references and checks as a
// scene object. A LayoutError removes what was made, is printed, and gives null, which callers
// must expect.
GameObject* LayoutLoader::instantiate(const PrefabRef& ref, const Vec3& position,
                                      const Vec3& euler) {
  World& w = world();
  Build b{*this, w, "prefab " + ref.name};
  try {
    // nlohmann reads this list of one string-keyed pair as an object: {"prefab": NAME}.
    json entry = {{"prefab", ref.name}};
    GameObject& o = b.object(entry, "", nullptr, nullptr);
    b.finish();
    // Placed after finish(), so the checks see the object where the prefab puts it. Position and
    // rotation from the prefab are then overridden; its scale remains.
    o.setPosition(position);
    o.setEulerAngles(euler);
    return &o;
  } catch (const LayoutError& e) {
    b.undo();
    std::fprintf(stderr, "error: %s\n", e.what());
    return nullptr;
  }
}

Vec3 LayoutLoader::templatePosition(const PrefabRef& ref) {
  try {
    const json& j = prefab(ref.name, "prefab " + ref.name, "");
    auto p = j.find("position");
    if (p == j.end()) return {};
    bool ok = p->is_array() && p->size() >= 2 && p->size() <= 3;
    // The order of the tests matters: get<double> on something that is no number would throw a
    // JSON exception, which the handler below does not catch.
    if (ok)
      for (const auto& e : *p)
        ok = ok && e.is_number() && std::isfinite(e.get<double>()) &&
             std::fabs(e.get<double>()) <= kAnyNumber.hi;
    // Thrown to reach the handler below, so a bad position and an unreadable prefab end alike,
    // with a message and zero.
    if (!ok) throw LayoutError("prefab " + ref.name, "/position", "expected [x, y] or [x, y, z]");
    return Build::vec(*p, {0, 0, 0});
  } catch (const LayoutError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return {};
  }
}

}  // namespace derrick
