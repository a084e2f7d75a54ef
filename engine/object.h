#pragma once
// Scene objects: name, tag, active flag, a transform under an optional parent,
// ordered children and components. Objects are owned by their screen; code holds
// Ref<Object> or uses a pointer only within the frame it got it in.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Screen;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(Screen& screen, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag = "Untagged";

  // Local transform: position (x, y, z), rotation about z in degrees, scale.
  Vec3 localPosition{};
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};

  // World transform, composed through the parents.
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on) { active_ = on; }

  Object* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world transform is kept. nullptr makes it a root.
  void setParent(Object* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  std::vector<Object*> children() const;
  // The children not marked by destroy(), in order.
  std::vector<Object*> liveChildren() const;
  size_t siblingIndex() const;
  void setAsLastSibling();
  // First direct child of that name, or a path "a/b/c" of direct children.
  Object* findChild(const std::string& nameOrPath) const;
  // First descendant of that name, depth first (self excluded).
  Object* findDescendant(const std::string& name) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const {  // self first, then descendants depth first
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Marked by destroy(); still in the tree until the end of the frame.
  bool destroyed() const { return destroyed_; }
  // True when the object sits on the UI layer (under an object with a Canvas).
  bool isUi() const;
  Screen& screen() const { return *screen_; }

 private:
  friend class Screen;
  void attach(std::shared_ptr<Component> c);
  Screen* screen_;
  Object* parent_ = nullptr;
  bool active_ = true;
  bool destroyed_ = false;
  bool removed_ = false;
  bool canvasRoot_ = false;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// The live children of group; none when group is gone.
std::vector<Object*> liveChildren(const Ref<Object>& group);

}  // namespace eng
