#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Clock.h"
#include "host/core/Random.h"
#include "host/core/RoutineScheduler.h"
#include "host/core/SceneObject.h"
#include "host/core/Service.h"
#include "host/core/TimedCalls.h"
#include "host/core/Transform.h"

namespace host {

// Everything of one running game: the scene objects, the frame loop, the clock, the random
// source and the engine services. One world is current at a time: the one running hooks (a frame,
// awaken, an unload, its end), else the last one constructed that is still alive (whatever order
// the others end in). Game code reaches it through World::current(), which throws
// std::logic_error when no world is running.
class World final {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    // A new, active, empty object at the origin, as the last root or the last child of parent.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Runs the hooks of components added with addComponentDeferred in this hierarchy:
    // OnCreate then OnEnable, object by object in hierarchy order.
    void awaken(SceneObject& root);
    // Marks for destruction at the end of the frame (object and its children).
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Destroys now: OnDisable, OnDestroy, removal. Not for use inside the frame's hooks.
    void destroyImmediate(SceneObject& object);

    // A component attached to no scene object; the world owns it until it is destroyed (at the end
    // of the frame, like any component) or the world ends.
    template <class T, class... Args>
    T& createBare(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        ref.bareWorld_ = this;
        bare_.push_back(std::move(c));
        return ref;
    }

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // First active object with the tag, in hierarchy order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // First active object with the name, or a path "root/child/...".
    SceneObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (SceneObject* r : roots_) {
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* r : roots_) {
            for (T* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
        return out;
    }

    // One frame of the loop: frameSeconds of real time, scaled by the time scale for game time.
    void tick(float frameSeconds);
    // Draws the frame once more without running one (a paused replay viewer): the render and
    // GUI passes only, with the clock and every object as they stand.
    void drawAgain();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    TimedCalls& timedCalls() { return timedCalls_; }

    template <class S, class... Args>
    S& addService(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        services_.push_back({std::type_index(typeid(S)), std::move(s)});
        return ref;
    }
    template <class S>
    S* service() const {
        for (const auto& [type, s] : services_) {
            if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
        }
        return nullptr;
    }

    // Scene swap: at the start of the next frame, every non-persistent object is destroyed and
    // build() creates the new scene.
    void scheduleSceneSwap(std::string sceneName, std::function<void(World&)> build);
    bool sceneSwapPending() const { return static_cast<bool>(pendingBuild_); }
    // The scene the pending swap builds: while sceneSwapPending() and in that swap's OnSceneUnloading.
    const std::string& pendingSceneName() const { return pendingSceneName_; }
    // Destroys every non-persistent object now.
    void unloadScene();
    const std::string& activeSceneName() const { return activeSceneName_; }
    void setActiveSceneName(std::string name) { activeSceneName_ = std::move(name); }

    // Every behaviour that was ever created and is not destroyed yet, in creation order.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;

    void addRoot(SceneObject& object);
    void removeRoot(SceneObject& object);
    int rootIndex(const SceneObject& object) const;
    void setRootIndex(SceneObject& object, int index);
    void registerComponent(Component& component);
    // OnCreate/OnEnable/OnDisable for a subtree whose hierarchy activation may have changed.
    void refreshSubtree(SceneObject& object);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void runDestroyQueue();
    // Started, active and enabled behaviours whose `hook` (a Behaviour::k...Hook) is not known empty.
    template <class F>
    void forEachStartedBehaviour(std::uint8_t hook, F&& f);
    // Services added during the pass (physics made on first use) join from the next pass.
    template <class F>
    void forEachService(F&& f) {
        const size_t count = services_.size();
        for (size_t i = 0; i < count && i < services_.size(); ++i) f(*services_[i].second);
    }

    Clock clock_;
    Random random_;
    RoutineScheduler routines_;
    TimedCalls timedCalls_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // owner of every scene object
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    struct TagQuery {
        std::string tag;
        std::uint64_t version = 0;  // SceneObject::structureVersion_ when answered
        std::vector<SceneObject*> objects;
    };
    mutable std::vector<TagQuery> tagQueries_;  // findAllWithTag's last answers
    std::vector<std::unique_ptr<Component>> bare_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::function<void(World&)> pendingBuild_;
    std::string pendingSceneName_;
    std::string activeSceneName_;
    bool compactBehaviours_ = false;
};

}  // namespace host
