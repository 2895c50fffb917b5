// Layouts: what a scene file builds, and what it is refused for (file, JSON path, what).
#include "platform/layout.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace derrick {
namespace {

using testing::EngineTest;

// A scene script stand-in that offers operations to buttons and holds a reference.
struct Site : Component {
  ObjectId drill;
  PrefabRef car;
  void go() {}
  // A button may only name an operation listed here: "TouchUp": "go" loads, while "og" is refused
  // at the button's own field. The table is static, so it is built on the first call and shared by
  // every Site.
  const MethodTable& methods() const override {
    static const auto t = MethodTable::of<Site>({{"go", &Site::go}});
    return t;
  }
  // Both fields may be left out, as the button layouts below do with a bare Site. A reference is
  // written as a path such as "rig/drill" and ends up as an object id; a template needs its
  // "prefab:" prefix, and the name is kept without it.
  void configure(FieldReader& f) override {
    f.readRef("drill", drill);
    f.readPrefab("car", car);
  }
};
DERRICK_COMPONENT(Site);

class Layouts : public EngineTest {
 protected:
  // These tests load the game's own art and prefabs, so renaming or resizing "ui/next",
  // "rig14/pipe", "oil-tanker" or "cloud" there breaks them here.
  void SetUp() override { setAssetsDir(DERRICK_SOURCE_ASSETS); }
  // "scene.json" is only the name put in front of refusals; the layout comes from the text. A
  // LayoutError passes through, so a test that calls this directly fails on a refused layout.
  void build(const std::string& text) {
    engine.layouts().buildText(text, "scene.json", engine.world());
  }
  // A layout that loads gives "accepted", which contains none of the expected messages, so a fault
  // that goes unnoticed fails its case and says so.
  std::string refusal(const std::string& text) {
    try {
      build(text);
    } catch (const LayoutError& e) {
      return e.what();
    }
    return "accepted";
  }
};

// The object s1 stands before the rig in the list and still refers to "rig/drill", so references
// have to be resolved once all the objects exist, not while each entry is read.
TEST_F(Layouts, BuildsObjectsComponentsChildrenAndReferences) {
  build(R"({"objects": [
    {"name": "s1", "components": [{"type": "Site", "drill": "rig/drill"}]},
    {"name": "rig", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "tools",
     "children": [{"name": "drill", "position": [1, 0],
                   "components": [{"type": "Sprite", "image": "ui/next", "color": "#ff000080", "order": 3},
                                  {"type": "BoxCollider", "size": [1, 2], "trigger": true}]},
                  {"name": "spare", "active": false}]}]})");
  GameObject* rig = engine.world().find("rig");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->tag(), "tools");
  // The inactive spare is built and counted as a child, although find passes over it at the end of
  // this test.
  EXPECT_EQ(rig->childCount(), 2);
  GameObject* drill = engine.world().find("drill");
  ASSERT_NE(drill, nullptr);
  // The position is the one in the world: (1, 0) doubled is (2, 0), turned by 90 it is (0, 2), and
  // the rig's own (1, 2) added gives (1, 4).
  EXPECT_NEAR(drill->position().x, 1, 1e-4);
  EXPECT_NEAR(drill->position().y, 4, 1e-4);  // (1, 0) turned by 90, doubled
  EXPECT_EQ(drill->get<Sprite>()->sortingOrder, 3);
  // The last two digits of the colour are its alpha: hexadecimal 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(drill->get<Sprite>()->color.a, 128 / 255.0, 1e-3);
  EXPECT_TRUE(drill->get<BoxCollider>()->isTrigger);
  EXPECT_EQ(engine.world().find("s1")->get<Site>()->drill, drill->id());
  EXPECT_EQ(engine.world().find("spare"), nullptr);
}

// A collider laid out without a size covers its object's picture, wherever the pivot puts
// it and however small the object starts (a part that pops up); one with a size keeps it.
TEST_F(Layouts, AColliderWithoutASizeCoversItsPicture) {
  build(R"({"objects": [
    {"name": "pipe", "scale": 0, "components": [
      {"type": "Sprite", "image": "rig14/pipe", "pivot": [0, 0.5]}, {"type": "BoxCollider"}]},
    {"name": "lid", "components": [
      {"type": "Sprite", "image": "rig14/pipe"}, {"type": "BoxCollider", "size": [0.5, 0.5]}]}]})");
  const BoxCollider& pipe = *engine.world().find("pipe")->get<BoxCollider>();
  // At 100 pixels to a unit the art is 1.5 by 0.76. The pipe's scale is 0, so a size measured from
  // the scaled picture would come out as nothing; the collider's size is in the object's own
  // units.
  EXPECT_NEAR(pipe.size.x, 1.5, 1e-4);  // the art is 150 x 76 pixels
  EXPECT_NEAR(pipe.size.y, 0.76, 1e-4);
  // The pivot [0, 0.5] is the middle of the left edge, so the picture runs from x = 0 to 1.5 and
  // its centre lies at 0.75, level with the object.
  EXPECT_NEAR(pipe.center.x, 0.75, 1e-4);
  EXPECT_NEAR(pipe.center.y, 0, 1e-4);
  // The same art would give 1.5 here; the size written in the layout wins.
  EXPECT_NEAR(engine.world().find("lid")->get<BoxCollider>()->size.x, 0.5, 1e-4);
}

struct Refusal {
  const char* what;
  const char* layout;
  const char* message;  // part of the message: the JSON path and the fault
};

// Every case goes through the same world, one after another. The message is matched in part, so a
// case need not repeat the file name or the full list of what would have been right.
TEST_F(Layouts, RefusesFaultsWithTheirPath) {
  const Refusal cases[] = {
      {"not JSON", "{\"objects\": [", "scene.json: not valid JSON"},
      {"no objects", R"({"things": []})", "/things: unknown key"},
      {"nameless object", R"({"objects": [{"position": [0, 0]}]})",
       "/objects/0/name: every object needs a name"},
      {"unknown object key", R"({"objects": [{"name": "a", "colour": 1}]})",
       "/objects/0/colour: unknown key"},
      {"unknown type", R"({"objects": [{"name": "a", "components": [{"type": "Sprit"}]}]})",
       "/objects/0/components/0/type: unknown component type \"Sprit\""},
      {"unknown field",
       R"({"objects": [{"name": "a", "components": [{"type": "Sprite", "image": "ui/next", "imag": "x"}]}]})",
       "/objects/0/components/0/imag: unknown field"},
      {"wrong value",
       R"({"objects": [{"name": "a", "components": [{"type": "Sprite", "image": "ui/next", "order": "front"}]}]})",
       "/objects/0/components/0/order"},
      {"bad vector", R"({"objects": [{"name": "a", "position": [1]}]})", "/objects/0/position"},
      {"dangling reference",
       R"({"objects": [{"name": "s1", "components": [{"type": "Site", "drill": "nope"}]}]})",
       "no object at \"nope\""},
      {"button without the operation",
       R"({"objects": [{"name": "s1", "components": [{"type": "Site"}]},
                      {"name": "b", "components": [{"type": "SpriteButton", "targetObject": "s1", "TouchUp": "og"}]}]})",
       "/objects/1/components/0/TouchUp: \"s1\" has no operation \"og\""},
      {"hold control without its press",
       R"({"objects": [{"name": "s1", "components": [{"type": "Site"}]},
                      {"name": "b", "components": [{"type": "SpriteButton", "targetObject": "s1", "TouchUp": "go", "hold": true}]}]})",
       "/objects/1/components/0/hold: a hold control sends both TouchDown and TouchUp"},
      {"missing art",
       R"({"objects": [{"name": "drill", "components": [{"type": "Sprite", "image": "s1/nothing"}]}]})",
       "/objects/0/components/0/image: \"drill\" wants the image \"s1/nothing\""},
      {"missing frame art",
       R"({"objects": [{"name": "btn", "components": [{"type": "Sprite", "frames": [["up", "ui/next"], ["down", "ui/gone"]]}]}]})",
       "/objects/0/components/0/frames: \"btn\" wants the image \"ui/gone\""},
      {"missing prefab", R"({"objects": [{"prefab": "no-such-thing"}]})",
       "no prefab \"no-such-thing\""},
      {"prefab path escape", R"({"objects": [{"prefab": "../../secret"}]})", "not a prefab name"},
      {"misspelt template",
       R"({"objects": [{"name": "s1", "components": [{"type": "Site", "car": "prefab:clod"}]}]})",
       "/objects/0/components/0/car: no prefab \"clod\""},
      {"override on a plain entry",
       R"({"objects": [{"name": "a", "override": {"b": {"name": "c"}}}]})",
       "/objects/0/override: only a prefab entry changes the children of its prefab"},
      {"override of a child the prefab lacks",
       R"({"objects": [{"prefab": "oil-tanker", "override": {"tire9": {"scale": 2}}}]})",
       "/objects/0/override/tire9: prefab \"oil-tanker\" has no child \"tire9\""},
      {"override that builds a prefab",
       R"({"objects": [{"prefab": "oil-tanker", "override": {"tire1": {"prefab": "cloud"}}}]})",
       "/objects/0/override/tire1: a prefab's child is changed here"},
      {"override with an unknown key",
       R"({"objects": [{"prefab": "oil-tanker", "override": {"tire1": {"colour": 1}}}]})",
       "/objects/0/override/tire1/colour: unknown key"},
      {"template without its prefix",
       R"({"objects": [{"name": "s1", "components": [{"type": "Site", "car": "cloud"}]}]})",
       "/objects/0/components/0/car: expected \"prefab:NAME\""},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.what);
    // Counted afresh for each case, so objects left behind by one refusal are blamed on that case
    // and not on those after it.
    size_t before = engine.world().allObjects().size();
    std::string message = refusal(r.layout);
    EXPECT_NE(message.find(r.message), std::string::npos) << message;
    // A refusal takes back the sound entries too: in the button cases s1 has no fault of its own,
    // and it must not stay either.
    EXPECT_EQ(engine.world().allObjects().size(), before);  // nothing of it stays
  }
}

// A prefab entry reaches into its prefab's children by name: plain keys replace (a new name
// too), components merge by type, children are appended; the other children stay as made.
TEST_F(Layouts, APrefabEntryChangesItsPrefabsChildrenByName) {
  build(R"({"objects": [
    {"prefab": "oil-tanker", "name": "tanker1", "scale": 0.5,
     "override": {"tire1": {"name": "tyre1", "position": [2, 0]},
                  "tire2": {"components": [{"type": "Sprite", "order": 7},
                                           {"type": "TurnsWith", "wheel": "./tyre1"}]}},
     "children": [{"name": "flag"}]}]})");
  GameObject* tanker = engine.world().find("tanker1");
  ASSERT_NE(tanker, nullptr);
  // An override changes a child in place, so the two entries under "override" add nothing to the
  // five; only the flag does.
  EXPECT_EQ(tanker->childCount(), 6);  // five wheels and the flag
  EXPECT_EQ(engine.world().find("tire1"), nullptr);
  GameObject* tyre = engine.world().find("tyre1");
  ASSERT_NE(tyre, nullptr);
  EXPECT_EQ(tyre->parent(), tanker);
  // The overriding position is in the tanker's space: 2 times its scale of 0.5 is 1.
  EXPECT_NEAR(tyre->position().x, 1, 1e-4);
  GameObject* second = engine.world().find("tire2");
  ASSERT_NE(second, nullptr);
  // The entry gives the Sprite an order and no image, so the merge must replace that one field and
  // keep the others.
  EXPECT_EQ(second->get<Sprite>()->sortingOrder, 7);
  EXPECT_EQ(second->get<Sprite>()->image(), "tanker5/tire");  // the rest of it is the prefab's
  // The follower takes the turn of the wheel it names, frame by frame.
  tyre->setLocalEulerAngles({0, 0, 40});
  // The follower names "./tyre1", the new name, so this also shows that the renaming is in force
  // when references are resolved.
  frames(2);
  EXPECT_NEAR(second->localEulerAngles().z, 40, 1e-3);
  // This wheel has no override, so it gets no follower and keeps its angle.
  EXPECT_NEAR(engine.world().find("tire3")->localEulerAngles().z, 0, 1e-3);
}

TEST_F(Layouts, TemplatesAreCheckedWhenTheSceneLoads) {
  build(
      R"({"objects": [{"name": "s1", "components": [{"type": "Site", "car": "prefab:cloud"}]}]})");
  // The prefix is gone: the field holds the bare prefab name.
  EXPECT_EQ(engine.world().find("s1")->get<Site>()->car.name, "cloud");
  EXPECT_EQ(engine.world().findAny("cloud"), nullptr);  // checked, not left in the scene

  // From here names are looked up in the fixtures, where "bad-car" exists but holds a component of
  // an unknown type. The fault lies inside the prefab, so only a trial build finds it.
  setAssetsDir(DERRICK_TEST_FIXTURES "/broken");
  std::string message = refusal(
      R"({"objects": [{"name": "s2", "components": [{"type": "Site", "car": "prefab:bad-car"}]}]})");
  EXPECT_NE(message.find("/objects/0/components/0/car: the prefab \"bad-car\" cannot be built"),
            std::string::npos)
      << message;
  // The refusal carries both ends: the field that names the template and the cause within the
  // prefab.
  EXPECT_NE(message.find("unknown component type \"Sprit\""), std::string::npos) << message;
  EXPECT_EQ(engine.world().findAny("s2"), nullptr);
  EXPECT_EQ(engine.world().findAny("car"), nullptr);
}

// The counterpart of the refused "og" above: the layout is the same but for the operation's name,
// so that name alone decides.
TEST_F(Layouts, ButtonBoundToAnExistingOperationLoads) {
  build(R"({"objects": [{"name": "s1", "components": [{"type": "Site"}]},
    {"name": "b", "components": [{"type": "SpriteButton", "targetObject": "s1", "TouchUp": "go"}]}]})");
  EXPECT_NE(engine.world().find("b"), nullptr);
}

}  // namespace
}  // namespace derrick
