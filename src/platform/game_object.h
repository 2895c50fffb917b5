// A scene object: name, tag, active flag, transform, parent, children and components.
//
// Objects belong to their parent (or to the scene when they are at the top); components
// belong to their object. Destroying an object or removing a component waits for the end of
// the frame. Transforms: local position / rotation (Euler degrees) / scale relative to the
// parent; world values are derived through the parents.
//
//   GameObject& drill = world.create("drill");
//   drill.setPosition({-8.71f, 1.56f, 0});
//   drill.add<Sprite>().setImage("s2/drill");
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace derrick {

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);
  bool destroying() const { return destroying_; }

  // Scenery (the sky, the ground, the sea, a scene's backdrop, a veil over the whole screen)
  // is drawn over the whole screen; everything else only inside the 3:2 scene frame, so
  // what waits outside the frame never shows on a wider or taller screen. Marked on the
  // object, it holds for its children too.
  void setScenery(bool on) { scenery_ = on; }
  bool inScenery() const;

  // Transform, local.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
  void setLocalEulerAngles(const Vec3& e) { localRotation_ = Quat::fromEuler(e); }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) { localRotation_ = q; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) { localScale_ = s; }

  // Transform, world.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(const Vec3& e) { setRotation(Quat::fromEuler(e)); }
  Vec3 lossyScale() const;
  // Turns the object by the Euler angles about its own axes (relative rotation).
  void rotate(const Vec3& euler) { localRotation_ = localRotation_ * Quat::fromEuler(euler); }
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;

  // Parenting; keepWorld keeps the world transform (position, rotation, scale).
  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool isAncestorOf(const GameObject& other) const;

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
  // The first component of type T that is not being removed, or nullptr.
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (!c->removing())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->removing())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first component (not being removed) whose class offers the operation.
  Component* findOperation(std::string_view name) const;
  // Removal waits for the end of the frame.
  void removeComponent(Component* c);
  template <class T>
  void remove() {
    if (T* c = get<T>()) removeComponent(c);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return *world_; }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  Component& attach(std::unique_ptr<Component> c);
  void propagateActive(bool wasActive);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool destroying_ = false;
  bool persistent_ = false;
  bool scenery_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace derrick
