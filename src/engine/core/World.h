#pragma once

#include "engine/core/AssetCatalog.h"
#include "engine/core/IntStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace furrow {

class Behaviour;

// Progress of a background scene load.
struct SceneLoadProgress {
    std::string name;
    bool done = false;
    bool failed = false;
    float progress() const { return done ? 1.0f : 0.0f; }
};

// One run of the game: the scenes, time, the scheduler, the store, the engine services and the
// class-wide state of the game's classes. A new World starts with all of it fresh.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }
    IntStore& store() { return *store_; }
    AssetCatalog& assets() { return assets_; }
    // Transforms written since the physics world last looked.
    TransformChanges& transformChanges() { return transformChanges_; }
    void setStore(std::unique_ptr<IntStore> store);

    // State shared by every instance of a game class, for this run only.
    template <class T>
    T& classState() {
        auto& slot = classStates_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<Holder<T>>();
        }
        return static_cast<Holder<T>&>(*slot).value;
    }

    // Engine services (physics, event system, audio, ...), one of each type, destroyed with the
    // world after every scene has ended, in reverse order of installation.
    template <class T, class... Args>
    T& install(Args&&... args) {
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& ref = holder->value;
        extensions_.emplace_back(std::type_index(typeid(T)), std::move(holder));
        return ref;
    }
    template <class T>
    T* find() const {
        // Called many times a frame: the same type's name is one string within one binary, so
        // pointers find it without comparing names; the full comparison is the fallback.
        const std::type_info& wanted = typeid(T);
        for (const auto& [type, ext] : extensions_) {
            if (type.name() == wanted.name()) {
                return &static_cast<Holder<T>&>(*ext).value;
            }
        }
        for (const auto& [type, ext] : extensions_) {
            if (type == std::type_index(wanted)) {
                return &static_cast<Holder<T>&>(*ext).value;
            }
        }
        return nullptr;
    }
    void addSystem(WorldSystem& system, int order = 0);
    void removeSystem(WorldSystem& system);

    // --- Scenes -------------------------------------------------------------------------------
    void setSceneSource(std::shared_ptr<const SceneSource> source) { source_ = std::move(source); }
    const SceneSource* sceneSource() const { return source_.get(); }
    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const { return active_->name(); }
    // The scene of the objects that survive scene changes.
    Scene& persistentScene() { return *persistent_; }
    // Prepares the scene now and switches to it at the end of this frame. A scene that cannot be
    // read or built is reported in the log and the current scene goes on; returns false then.
    bool loadScene(const std::string& name);
    // What loadScene prepared, until the switch builds it; null otherwise.
    const PreparedScene* preparedScene() const { return pending_ ? pending_->prepared.get() : nullptr; }
    // Reads and parses the scene on a background thread; the current scene keeps running until
    // the switch at the end of the frame in which the scene is ready.
    std::shared_ptr<const SceneLoadProgress> loadSceneAsync(const std::string& name);
    // Runs at a fixed frame length (headless, the driver) must repeat frame for frame, so there
    // the end of the next frame waits for a background read instead of racing it.
    void setBackgroundLoadsWaited(bool waited) { backgroundLoadsWaited_ = waited; }
    // Whether anything will ever draw this world. A run that never draws says so before its first
    // scene, and work only a picture uses (where particles fly) is left out; everything the game
    // reads (the random numbers drawn, how many particles live and for how long) stays the same.
    void setDrawn(bool drawn) { drawn_ = drawn; }
    bool drawn() const { return drawn_; }
    // Replaces the active scene at once with an empty started scene (tests, tools).
    Scene& startEmptyScene(const std::string& name);
    // Moves a root object into the persistent scene.
    void keepAcrossScenes(Object& object);

    // --- Objects --------------------------------------------------------------------------------
    // Searches the active scene, then the persistent scene; only active objects.
    Object* findObject(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachLiveObject([&](Object& o) {
            found = o.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachLiveObject([&](Object& o) {
            for (const auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
            return false;
        });
        return out;
    }

    // Copies an object tree. References inside the tree point at the copies; references to
    // anything outside stay as they were. The copy goes under `parent`, or becomes a root of the
    // active scene, and is live at once when its parent is.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
    // Destruction happens at the end of the frame.
    void destroy(Object& object) { object.destroy(); }
    void destroy(Component& component);

    // --- The frame ------------------------------------------------------------------------------
    // One frame of `realSeconds`; the phases are listed in World.cpp.
    void frame(float realSeconds);
    void step(int frames, float realSeconds);

    // Behaviours that are active and enabled, in the order they became so.
    template <class Fn>
    void forEachLiveBehaviour(Fn&& fn) {
        for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
            if (Behaviour* b = live_[i]) {
                fn(*b);
            }
        }
    }

  private:
    friend class Lifecycle;
    friend class Object;
    friend class Component;

    struct Erased {
        virtual ~Erased() = default;
    };
    template <class T>
    struct Holder final : Erased {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    struct SystemEntry {
        WorldSystem* system;
        int order;
    };
    struct PendingSwitch {
        std::string name;
        std::unique_ptr<PreparedScene> prepared;
        std::future<std::unique_ptr<PreparedScene>> background;
        std::shared_ptr<std::vector<std::string>> backgroundErrors;
        std::shared_ptr<SceneLoadProgress> progress;
    };

    void forEachLiveObject(const std::function<bool(Object&)>& fn) const;
    Object& instantiateImpl(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose);
    void runPendingStarts();
    void runFixedSteps();
    void destroyPending();
    void switchSceneIfDue();
    void switchTo(const std::string& name, PreparedScene& prepared, SceneLoadProgress* progress);
    void endScene(Scene& scene);
    void startScene(Scene& scene);

    Time time_;
    Random random_;
    Log log_;
    Scheduler scheduler_;
    AssetCatalog assets_;
    TransformChanges transformChanges_; // before the scenes: their transforms leave it as they go
    std::unique_ptr<IntStore> store_;
    std::shared_ptr<const SceneSource> source_;
    std::unordered_map<std::type_index, std::unique_ptr<Erased>> classStates_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Erased>>> extensions_;
    std::vector<SystemEntry> systems_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<PendingSwitch> pending_;
    bool backgroundLoadsWaited_ = false;
    bool drawn_ = true;

    std::vector<Behaviour*> live_; // see forEachLiveBehaviour; holes are compacted each frame
    std::vector<Ref<Behaviour>> toStart_;
    std::vector<Ref<Object>> toDestroyObjects_;
    std::vector<Ref<Component>> toDestroyComponents_;
    double fixedAccumulator_ = 0;
};

} // namespace furrow
