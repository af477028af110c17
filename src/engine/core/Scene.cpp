/*
 * Owns the root objects and searches the tree below them. Object::setParent uses release to take a
 * root out and adopt to put one in. Visiting and counting are both built on findFirst, which goes
 * depth first and meets an object before its children.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() = default;

Object& Scene::createObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        // The parent's scene wins over the one this method was called on.
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    // Comes last, when the object already has its owner, parent and scene.
    Lifecycle::refresh(ref);
    return ref;
}

void Scene::adopt(std::unique_ptr<Object> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    // Children follow their root into this scene.
    std::function<void(Object&)> move = [&](Object& o) {
        o.scene_ = this;
        for (auto& c : o.children_) {
            move(*c);
        }
    };
    move(*root);
    roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::release(Object& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    auto out = std::move(*it);
    // The entry is empty by now, so erasing it does not delete the object.
    roots_.erase(it);
    return out;
}

Object* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() == first) {
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // A failed match does not end the search: a later root with the same first name is
            // tried too.
            if (Object* o = r->findChild(path.substr(slash + 1))) {
                return o;
            }
        }
    }
    return nullptr;
}

void Scene::forEachObject(const std::function<void(Object&)>& fn) const {
    findFirst([&](const Object& o) {
        fn(const_cast<Object&>(o));
        // Returning false at every object keeps findFirst from stopping early.
        return false;
    });
}

namespace {
Object* findIn(const Object& o, const std::function<bool(const Object&)>& fn) {
    if (fn(o)) {
        return const_cast<Object*>(&o);
    }
    // Indexing and rereading the count keep the walk valid when fn appends children, which may
    // reallocate the list. The new ones are visited as well.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (Object* f = findIn(*o.child(i), fn)) {
            return f;
        }
    }
    return nullptr;
}
} // namespace

Object* Scene::findFirst(const std::function<bool(const Object&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (Object* f = findIn(*roots_[i], fn)) {
            return f;
        }
    }
    return nullptr;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    forEachObject([&](Object&) { ++n; });
    return n;
}

} // namespace furrow
