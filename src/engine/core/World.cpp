/*
 * Drives the simulation: it holds the scenes, advances time and calls systems and behaviours in a
 * fixed order each frame. Requests to destroy something or to load a scene are queued and carried
 * out late in frame(), after the animate pass and before rendering. A load goes from loadScene()
 * or loadSceneAsync() through switchSceneIfDue() to switchTo(), which ends the old scene only once
 * the new one is built. Behaviours waiting in toStart_ get their start() before the frame's
 * physics, after each fixed step and before the updates.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <chrono>

namespace furrow {

World::World()
    : store_(std::make_unique<MemoryStore>()),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "")) {
    // Both scenes count as started from the outset, without passing through startScene().
    persistent_->started_ = true;
    active_->started_ = true;
}

World::~World() {
    // A load still running on its own thread finishes before anything is torn down.
    if (pending_ && pending_->background.valid()) {
        pending_->background.wait();
    }
    // The scenes end while systems_ is still filled, because endScene() tells every system about
    // it.
    endScene(*active_);
    endScene(*persistent_);
    active_.reset();
    persistent_.reset();
    systems_.clear();
    // Popping from the back destroys later entries while the earlier ones still exist.
    while (!extensions_.empty()) {
        extensions_.pop_back();
    }
}

void World::setStore(std::unique_ptr<IntStore> store) {
    store_ = std::move(store);
}

void World::addSystem(WorldSystem& system, int order) {
    // upper_bound places a new system behind those of equal order: adding order 5 to 0, 5, 10 puts
    // it at index 2, so ties keep the order they were added in.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, {&system, order});
}

void World::removeSystem(WorldSystem& system) {
    std::erase_if(systems_, [&](const SystemEntry& e) { return e.system == &system; });
}

// --- The frame ------------------------------------------------------------------------------------

void World::frame(float realSeconds) {
    time_.beginFrame(realSeconds);

    // 1. Input.
    for (auto& s : systems_) {
        s.system->input(*this);
    }
    runPendingStarts();

    // 2. Physics steps due: each is fixedUpdate of every behaviour, the step, its contact events.
    runFixedSteps();

    // 3. update.
    runPendingStarts();
    forEachLiveBehaviour([](Behaviour& b) {
        // start() must come before the first update(), so a live behaviour that has not started is
        // passed over.
        if (b.started_) {
            b.update();
        }
    });

    // 4. Delayed calls and sequences that are due.
    scheduler_.runDue(time_);

    // 5. Tweens, animators, camera follow.
    for (auto& s : systems_) {
        s.system->animate(*this, time_.deltaTime());
    }

    // 6. Deferred destruction.
    destroyPending();

    // 7. A pending scene switch.
    switchSceneIfDue();

    // 8. Render.
    for (auto& s : systems_) {
        s.system->render(*this);
    }
}

void World::step(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) {
        frame(realSeconds);
    }
}

void World::runPendingStarts() {
    // Starts may enable more behaviours; those start in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i].get();
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            // Set before the call, so a behaviour listed twice is started once.
            b->started_ = true;
            b->start();
        }
    }
    toStart_.clear();
}

void World::runFixedSteps() {
    if (time_.timeScale() <= 0) {
        return;
    }
    constexpr double kStep = Time::kFixedStep;
    // A frame of 0.05 s on an empty accumulator runs two steps of 0.02 and carries 0.01 over. This
    // must be read before inFixedStep_ is set, since deltaTime() then gives the step length
    // instead.
    fixedAccumulator_ += time_.deltaTime();
    // The small margin lets a sum that rounding left just short of a full step still count as one.
    while (fixedAccumulator_ + 1e-6 >= kStep) {
        fixedAccumulator_ -= kStep;
        time_.inFixedStep_ = true;
        forEachLiveBehaviour([](Behaviour& b) {
            if (b.started_) {
                b.fixedUpdate();
            }
        });
        for (auto& s : systems_) {
            s.system->physicsStep(*this, Time::kFixedStep);
        }
        time_.inFixedStep_ = false;
        // Behaviours enabled during this step start before the next one, with the flag off so that
        // start() sees the frame's deltaTime().
        runPendingStarts();
    }
}

void World::destroyPending() {
    // Destruction may destroy more (onDestroy hooks); loop until nothing is left.
    while (!toDestroyComponents_.empty() || !toDestroyObjects_.empty()) {
        // Working on a local list leaves the member free to collect requests made by hooks during
        // teardown; the outer loop picks those up. The clear() is there because a moved-from
        // vector has no promised content.
        auto components = std::move(toDestroyComponents_);
        toDestroyComponents_.clear();
        for (auto& ref : components) {
            // The ref is null once its target is gone, so a component queued twice is handled
            // once.
            if (Component* c = ref.get()) {
                // The owner is fetched first because c is destroyed by the erase below.
                Object& owner = c->object();
                Lifecycle::teardown(*c);
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
                Object::componentSetChanged();
            }
        }
        auto objects = std::move(toDestroyObjects_);
        toDestroyObjects_.clear();
        for (auto& ref : objects) {
            Object* o = ref.get();
            if (!o) {
                continue; // already gone with a destroyed parent
            }
            // Teardown runs while the object is still attached, so its hooks can still reach the
            // parent and the scene.
            Lifecycle::teardown(*o);
            if (Object* parent = o->parent_) {
                std::erase_if(parent->children_, [o](const auto& p) { return p.get() == o; });
            } else {
                // The local takes ownership from the scene and destroys the object at the end of
                // this block.
                auto owned = o->scene_->release(*o);
            }
        }
    }
    // Close the holes left in the live list, keeping order.
    std::size_t out = 0;
    // With A, null, B in the list, B moves to slot 1 and its liveIndex_ follows.
    for (Behaviour* b : live_) {
        if (b) {
            b->liveIndex_ = out;
            live_[out++] = b;
        }
    }
    live_.resize(out);
}

void World::destroy(Component& component) {
    // Queued as a ref because the component may go away earlier, along with its object or scene.
    toDestroyComponents_.emplace_back(&component);
}

// --- Scenes ---------------------------------------------------------------------------------------

bool World::loadScene(const std::string& name) {
    if (!source_) {
        log_.line("load scene '" + name + "': no scene source");
        return false;
    }
    std::vector<std::string> errors;
    // Preparation happens right here, so a failure is reported to the caller and leaves any
    // earlier pending request in place.
    auto prepared = source_->prepare(name, errors);
    if (!prepared) {
        for (auto& e : errors) {
            log_.line(e);
        }
        log_.line("load scene '" + name + "' failed; staying in '" + activeSceneName() + "'");
        return false;
    }
    // Drops an earlier request. If that one is still loading, destroying its std::async future
    // blocks until it ends.
    pending_ = std::make_unique<PendingSwitch>();
    pending_->name = name;
    pending_->prepared = std::move(prepared);
    return true;
}

std::shared_ptr<const SceneLoadProgress> World::loadSceneAsync(const std::string& name) {
    auto progress = std::make_shared<SceneLoadProgress>();
    progress->name = name;
    if (!source_) {
        progress->failed = true;
        log_.line("load scene '" + name + "': no scene source");
        return progress;
    }
    if (pending_ && pending_->background.valid()) {
        pending_->background.wait(); // one load at a time; the newest request wins
    }
    pending_ = std::make_unique<PendingSwitch>();
    pending_->name = name;
    pending_->progress = progress;
    pending_->backgroundErrors = std::make_shared<std::vector<std::string>>();
    // std::launch::async is needed: a deferred task would never report ready to the zero-second
    // wait in switchSceneIfDue(). The thread fills the error list without a lock, and the list is
    // read only after the future is ready.
    pending_->background =
        std::async(std::launch::async, [source = source_, name, errors = pending_->backgroundErrors] {
            return source->prepare(name, *errors);
        });
    return progress;
}

void World::switchSceneIfDue() {
    if (!pending_) {
        return;
    }
    // Only requests from loadSceneAsync() have a valid future; loadScene() has already filled in
    // prepared.
    if (pending_->background.valid()) {
        // With this set the frame blocks until the load ends, so the frame of the switch does not
        // depend on loading speed.
        if (backgroundLoadsWaited_) {
            pending_->background.wait();
        }
        if (pending_->background.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return; // still reading; the current scene goes on
        }
        pending_->prepared = pending_->background.get();
        if (!pending_->prepared) {
            for (auto& e : *pending_->backgroundErrors) {
                log_.line(e);
            }
            log_.line("load scene '" + pending_->name + "' failed; staying in '" + activeSceneName() + "'");
            pending_->progress->failed = true;
            pending_.reset();
            return;
        }
    }
    // Moved out first, so that a load requested by a hook during the switch lands in an empty
    // pending_ and is taken up in a later frame.
    auto pending = std::move(pending_);
    switchTo(pending->name, *pending->prepared, pending->progress.get());
}

void World::switchTo(const std::string& name, PreparedScene& prepared, SceneLoadProgress* progress) {
    auto next = std::make_unique<Scene>(*this, name);
    std::vector<std::string> errors;
    // The new scene is built beside the running one. On failure only next is discarded and the
    // active scene has not been touched.
    if (!source_->build(prepared, *next, errors)) {
        for (auto& e : errors) {
            log_.line(e);
        }
        log_.line("load scene '" + name + "' failed; staying in '" + activeSceneName() + "'");
        if (progress) {
            progress->failed = true;
        }
        return;
    }
    endScene(*active_);
    active_ = std::move(next);
    // The checkpoint falls between the two scenes: after the old one's teardown and before the new
    // one's objects awake.
    store_->checkpoint();
    startScene(*active_);
    // Set last, so whoever sees done also finds the new scene active and awake.
    if (progress) {
        progress->done = true;
    }
}

Scene& World::startEmptyScene(const std::string& name) {
    // This switch happens at once rather than late in the frame, and it leaves a pending load
    // queued.
    endScene(*active_);
    active_ = std::make_unique<Scene>(*this, name);
    startScene(*active_);
    return *active_;
}

void World::endScene(Scene& scene) {
    // Systems are told first, while the scene's objects are still intact.
    for (auto& s : systems_) {
        s.system->sceneEnding(*this, scene);
    }
    // Roots go last to first: three roots are visited as 2, 1, 0. The test comes before the
    // decrement takes effect, so the unsigned index ends the loop properly and an empty scene
    // skips it.
    for (std::size_t i = scene.roots_.size(); i-- > 0;) {
        Lifecycle::teardown(*scene.roots_[i]);
    }
    // Objects are freed only after every root was torn down, so a hook can still reach other roots
    // of the scene.
    scene.roots_.clear();
    scene.started_ = false;
    // Erasing the nulls shifts the behaviours that remain, so each liveIndex_ is renumbered to
    // match its slot.
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i]->liveIndex_ = i;
    }
}

void World::startScene(Scene& scene) {
    scene.started_ = true;
    // Every active object awakes (and enables) before any behaviour starts; starts run at the
    // beginning of the next frame. An awake() may move its root to the persistent scene, so walk
    // a snapshot of the roots rather than the live list.
    std::vector<Ref<Object>> roots;
    roots.reserve(scene.roots_.size());
    for (const auto& root : scene.roots_) {
        roots.emplace_back(root.get());
    }
    for (auto& root : roots) {
        // A ref is null if an earlier root's awake() led to this one being destroyed.
        if (Object* o = root.get()) {
            Lifecycle::refresh(*o);
        }
    }
    for (auto& s : systems_) {
        s.system->sceneStarted(*this, scene);
    }
}

void World::keepAcrossScenes(Object& object) {
    // Only a root can change scene, so a child is left where it is, as is an object that is
    // already persistent.
    if (object.parent_ || &object.scene() == persistent_.get()) {
        return;
    }
    auto owned = object.scene_->release(object);
    persistent_->adopt(std::move(owned));
}

// --- Objects ----------------------------------------------------------------------------------------

void World::forEachLiveObject(const std::function<bool(Object&)>& fn) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        // The search stops at the first true, so fn returns true to end the walk and false to go
        // on. A hit in the active scene means the persistent one is not visited.
        Object* hit = scene->findFirst(
            [&](const Object& o) { return o.activeInHierarchy() && fn(const_cast<Object&>(o)); });
        if (hit) {
            return;
        }
    }
}

Object* World::findObject(std::string_view name) const {
    Object* found = nullptr;
    // The comma expression records the object and yields true, which ends the walk. Inactive
    // objects are not found.
    forEachLiveObject([&](Object& o) { return o.name() == name ? (found = &o, true) : false; });
    return found;
}

Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEachLiveObject([&](Object& o) { return o.tag() == tag ? (found = &o, true) : false; });
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachLiveObject([&](Object& o) {
        if (o.tag() == tag) {
            out.push_back(&o);
        }
        return false;
    });
    return out;
}

namespace {

// Copies one object's name, tag and local pose and enters the pair in the map; components,
// children and the active flag are added by copyTree in instantiateImpl().
std::unique_ptr<Object> cloneTree(const Object& src, Scene& scene, RefRemap& map) {
    auto copy = std::make_unique<Object>(scene, src.name());
    copy->setTag(src.tag());
    Transform& t = copy->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    map.map[&src] = copy.get();
    return copy;
}

} // namespace

Object& World::instantiate(const Object& original, Object* parent) {
    return instantiateImpl(original, parent, nullptr);
}

Object& World::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    std::pair<Vec3, Quat> pose{position, rotation};
    return instantiateImpl(original, parent, &pose);
}

Object& World::instantiateImpl(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose) {
    // Without a parent the copy goes to the active scene, even when the original lives in the
    // persistent one.
    Scene& scene = parent ? parent->scene() : *active_;
    RefRemap map;
    std::vector<std::pair<const Component*, Component*>> components;

    // Build the copy dormant (not yet attached), then remap, then attach and bring it to life.
    std::function<std::unique_ptr<Object>(const Object&)> copyTree = [&](const Object& src) {
        auto copy = cloneTree(src, scene, map);
        copy->activeSelf_ = src.activeSelf();
        for (const auto& c : src.components()) {
            const TypeInfo& type = c->type();
            if (!type.clone) {
                log_.line("instantiate: " + type.name + " on '" + src.path() +
                          "' cannot be copied; left out");
                continue;
            }
            auto cc = type.clone(*c);
            cc->type_ = &type;
            cc->owner_ = copy.get();
            map.map[c.get()] = cc.get();
            components.emplace_back(c.get(), cc.get());
            copy->components_.push_back(std::move(cc));
        }
        for (const auto& child : src.children()) {
            auto cc = copyTree(*child);
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    };
    auto root = copyTree(original);
    // Remapping waits for the whole tree, because a field may refer to an object or component that
    // is copied later than its own.
    for (auto& entry : components) {
        Component& copy = *entry.second;
        copy.type().forEachField([&](const FieldInfo& f) {
            if (f.remap) {
                f.remap(copy, map);
            }
        });
    }
    // root is moved from below, so this reference is what still leads to the object.
    Object& ref = *root;
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(std::move(root));
    } else {
        scene.adopt(std::move(root));
    }
    // The pose is in world space and is converted through the parent, so it can be applied only
    // after attaching.
    if (pose) {
        // Placed before it comes to life, so awake() already sees the final pose.
        ref.transform().setPosition(pose->first);
        ref.transform().setRotation(pose->second);
    }
    Lifecycle::refresh(ref);
    return ref;
}

} // namespace furrow
