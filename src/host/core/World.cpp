/*
 * Owns the scene objects, bare components and services of a game and drives them frame by frame.
 * tick() performs a pending scene swap, advances the clock, starts new behaviours, runs the fixed
 * steps, updates, draws and finally destroys what was queued. Destruction leaves null slots in the
 * behaviour list, which keeps the indices of a running pass valid until runDestroyQueue() closes
 * the gaps. Entry points that run hooks open a RunningScope, so that World::current() gives those
 * hooks the world they belong to.
 */
#include "host/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "host/core/Log.h"

namespace host {

namespace {
// Live worlds, oldest first: the current one is the last; a world that ends out of order leaves
// the others in place.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Worlds running hooks now (a frame, a load's creation hooks, an unload or the world's end),
// innermost last. While one does, it is the current world: an older world's hooks reach their own
// world, not the newest one.
std::vector<World*>& runningWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Pushes the world for the length of a block and pops it on the way out, also when a hook throws.
// Scopes must nest, since the destructor removes whichever entry is last.
class RunningScope final {
public:
    explicit RunningScope(World* world) { runningWorlds().push_back(world); }
    ~RunningScope() { runningWorlds().pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};
constexpr int kMaxPhysicsStepsPerFrame = 8;  // drops game time rather than spiralling
constexpr int kMaxDestroyRounds = 16;        // OnDestroy may destroy more; bounded
}  // namespace

World::World(std::uint64_t seed) : random_(seed) { liveWorlds().push_back(this); }

// Services hear of the unload while the objects still exist. The roots are copied because
// destroyNow() changes roots_, and services go last, newest first, so that one added later can
// still use an earlier one as it is torn down.
World::~World() {
    const RunningScope ending(this);
    forEachService([](Service& s) { s.OnSceneUnloading(); });
    const auto roots = roots_;
    for (SceneObject* r : roots) destroyNow(*r);
    objects_.clear();
    bare_.clear();
    while (!services_.empty()) services_.pop_back();
    auto& worlds = liveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

World& World::current() {
    // A running world wins over a newer one; only outside hooks does the last one constructed
    // count.
    if (const auto& running = runningWorlds(); !running.empty()) return *running.back();
    auto& worlds = liveWorlds();
    if (worlds.empty()) {
        throw std::logic_error("World::current() was called with no world running; create a World first");
    }
    return *worlds.back();
}

bool World::hasCurrent() { return !liveWorlds().empty(); }

SceneObject& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& o = *objects_.back();
    if (parent) {
        // Linked directly instead of through setParent(): the object is not in roots_ yet, and its
        // untouched local values should place it at the parent's origin rather than keep a world
        // pose.
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        SceneObject::noteHierarchyChange();  // it was found active while it had no parent
    } else {
        addRoot(o);
    }
    return o;
}

void World::awaken(SceneObject& root) {
    const RunningScope running(this);
    // Arms the whole hierarchy before the first hook runs, so a hook that reaches another object
    // in it finds that object's components armed too.
    root.visit(true, [](const SceneObject& o) {
        for (const auto& c : o.components_) c->armed_ = true;
        return true;
    });
    refreshSubtree(root);
}

void World::refreshSubtree(SceneObject& object) {
    // Goes by index and reads the size again each time, because a hook may add components to this
    // object and move the vector's storage.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        object.components_[i]->refreshEnabledState();
    }
    if (!object.activeInHierarchy()) {
        for (const auto& c : object.components_) {
            if (auto* b = componentCast<Behaviour>(c.get())) routines_.stopAll(*b);
        }
    }
    // Copied because a hook further down may reparent or add children while this loop runs.
    const auto children = object.transform_->children_;
    for (Transform* child : children) refreshSubtree(*child->sceneObject());
}

void World::destroy(SceneObject& object) {
    // The mark keeps an object from being queued twice; destroyNow() sets it on the whole subtree
    // as well, so calls from its hooks are ignored.
    if (object.destroyMarked_) return;
    object.destroyMarked_ = true;
    destroyQueue_.emplace_back(object);
}

void World::destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        log::warning("a transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (component.destroyMarked_) return;
    component.destroyMarked_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void World::destroyImmediate(SceneObject& object) {
    const RunningScope running(this);
    destroyNow(object);
    compactBehaviours_ = true;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* r : roots_) {
        r->visit(false, [&](const SceneObject& o) {
            if (o.compareTag(tag)) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    // Asked by several systems every frame for the same few tags, while the hierarchy changes far
    // less often: the answer is kept until the next structural change anywhere.
    auto cached = std::find_if(tagQueries_.begin(), tagQueries_.end(), [&](const TagQuery& q) { return q.tag == tag; });
    // The kept pointers are raw, so this test is all that stands between a caller and an outdated
    // list: a change to which objects exist, or to their tag, order or activity, has to advance
    // structureVersion_.
    if (cached != tagQueries_.end() && cached->version == SceneObject::structureVersion_) return cached->objects;
    std::vector<SceneObject*> out;
    for (SceneObject* r : roots_) {
        r->visit(false, [&](const SceneObject& o) {
            if (o.compareTag(tag)) out.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    }
    // Empty answers are kept as well, so a tag nobody carries does not cost a full walk on each
    // call.
    if (cached == tagQueries_.end()) cached = tagQueries_.insert(tagQueries_.end(), TagQuery{std::string(tag), 0, {}});
    cached->version = SceneObject::structureVersion_;
    cached->objects = out;
    return out;
}

SceneObject* World::find(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        for (SceneObject* r : roots_) {
            // A root that matches but lacks the rest of the path, or has it inactive, does not end
            // the search; a later root with the same name is tried. A name without a slash is
            // looked for at any depth instead.
            if (r->activeInHierarchy() && r->name() == path.substr(0, slash)) {
                SceneObject* c = r->findChild(path.substr(slash + 1));
                if (c && c->activeInHierarchy()) return c;
            }
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    for (SceneObject* r : roots_) {
        r->visit(false, [&](const SceneObject& o) {
            if (o.name() == path) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

template <class F>
void World::forEachStartedBehaviour(std::uint8_t hook, F&& f) {
    // Behaviours added during the pass are visited too; removed ones are null until compaction.
    // The cheap tests come first: most behaviours are parked in pools or have an empty hook.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        // Indexing stays valid when f adds a behaviour and the vector reallocates.
        Behaviour* b = behaviours_[i];
        if (b && !b->removed_ && b->started_ && !(b->emptyHooks_ & hook) && b->isActiveAndEnabled()) f(*b);
    }
}

void World::tick(float frameSeconds) {
    const RunningScope running(this);
    if (frameSeconds < 0) frameSeconds = 0;
    if (pendingBuild_) {
        // The pending build is taken out before anything runs, so a swap that build() schedules is
        // kept for the next frame. The explicit reset is needed because a moved-from std::function
        // may still hold a target.
        auto build = std::move(pendingBuild_);
        pendingBuild_ = nullptr;
        forEachService([&](Service& s) { s.OnSceneUnloading(); });
        unloadScene();
        activeSceneName_ = pendingSceneName_;
        build(*this);
        forEachService([&](Service& s) { s.OnSceneLoaded(); });
    }

    ++clock_.frameCount;
    clock_.unscaledDeltaTime = frameSeconds;
    clock_.deltaTime = frameSeconds * clock_.timeScale;
    clock_.unscaledTime += frameSeconds;
    clock_.time += clock_.deltaTime;

    forEachService([&](Service& s) { s.OnFrameStart(); });

    // Behaviours created by an OnStart are appended and start in this same pass; ones created
    // later in the frame start on the next. An inactive one is passed over until it is active and
    // enabled.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->removed_ && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->OnStart();
        }
    }

    if (clock_.timeScale > 0) {
        clock_.fixedAccumulator += clock_.deltaTime;
        const double step = clock_.fixedDeltaTime;
        int steps = 0;
        // Runs as many whole steps as the saved time covers and carries the rest over: with a step
        // of 0.02, a frame of 0.05 runs two and leaves 0.01, and the next such frame runs three.
        // The small tolerance keeps rounding from delaying a step that is due.
        while (clock_.fixedAccumulator + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
            clock_.fixedAccumulator -= step;
            ++steps;
            const float frameDelta = clock_.deltaTime;
            clock_.inFixedStep = true;
            // Hooks that read deltaTime inside a step get the step's length; the frame's value is
            // put back before the update passes. Behaviours go before services, so what they set
            // is in place when physics advances.
            clock_.deltaTime = clock_.fixedDeltaTime;
            forEachStartedBehaviour(Behaviour::kPhysicsStepHook, [](Behaviour& b) { b.OnPhysicsStep(); });
            forEachService([&](Service& s) { s.OnPhysicsStep(clock_.fixedDeltaTime); });
            clock_.deltaTime = frameDelta;
            clock_.inFixedStep = false;
        }
        // After a long frame the backlog is dropped: 0.5 s at 0.02 is 25 steps, of which 8 run and
        // the remaining 0.34 s is lost. Less than one step left over is kept.
        if (steps == kMaxPhysicsStepsPerFrame && clock_.fixedAccumulator >= step) clock_.fixedAccumulator = 0;
    }

    forEachService([&](Service& s) { s.OnPointerPhase(); });

    forEachStartedBehaviour(Behaviour::kUpdateHook, [](Behaviour& b) { b.OnUpdate(); });
    timedCalls_.runDue(clock_);
    routines_.resumeDue(clock_);
    forEachService([&](Service& s) { s.OnAfterUpdate(); });

    forEachStartedBehaviour(Behaviour::kLateUpdateHook, [](Behaviour& b) { b.OnLateUpdate(); });

    forEachService([&](Service& s) { s.OnRender(); });
    forEachStartedBehaviour(Behaviour::kGuiHook, [this](Behaviour& b) {
        forEachService([&](Service& s) { s.OnBeforeGuiCall(); });
        b.OnGui();
    });
    forEachService([&](Service& s) { s.OnAfterGui(); });

    // Comes after drawing, so objects destroyed during the frame are still shown in it, while
    // OnEndOfFrame already finds them gone.
    runDestroyQueue();
    forEachService([&](Service& s) { s.OnEndOfFrame(); });
}

// The destroy queue is not run here, so what an OnGui destroys stays until the next tick().
void World::drawAgain() {
    const RunningScope running(this);
    forEachService([&](Service& s) { s.OnRender(); });
    forEachStartedBehaviour(Behaviour::kGuiHook, [this](Behaviour& b) {
        forEachService([&](Service& s) { s.OnBeforeGuiCall(); });
        b.OnGui();
    });
    forEachService([&](Service& s) { s.OnAfterGui(); });
}

// A second call before the swap begins replaces the first.
void World::scheduleSceneSwap(std::string sceneName, std::function<void(World&)> build) {
    pendingSceneName_ = std::move(sceneName);
    pendingBuild_ = std::move(build);
}

void World::unloadScene() {
    const RunningScope running(this);
    const auto roots = roots_;
    for (SceneObject* r : roots) {
        // Only the flag on a root counts: everything below a persistent root survives, and a
        // persistent object under an ordinary root goes with it.
        if (!r->persistent_) destroyNow(*r);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    // Makes runDestroyQueue() drop the slots of the destroyed behaviours before a new scene adds
    // its own.
    compactBehaviours_ = true;
    runDestroyQueue();
}

void World::addRoot(SceneObject& object) {
    roots_.push_back(&object);
    SceneObject::noteStructureChange();
}

void World::removeRoot(SceneObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    SceneObject::noteStructureChange();
}

int World::rootIndex(const SceneObject& object) const {
    // An object that is not a root gives the number of roots.
    const auto it = std::find(roots_.begin(), roots_.end(), &object);
    return static_cast<int>(it - roots_.begin());
}

void World::setRootIndex(SceneObject& object, int index) {
    // Removed first, so the index counts the other roots, as in Transform::setSiblingIndex().
    removeRoot(object);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &object);
    SceneObject::noteStructureChange();
}

void World::registerComponent(Component& component) {
    if (auto* b = componentCast<Behaviour>(&component)) {
        // Remembers the slot, so that destruction can clear it without searching the list.
        b->listIndex_ = behaviours_.size();
        behaviours_.push_back(b);
    }
}

void World::destroyComponentNow(Component& c) {
    if (c.removed_) return;
    // The flag is cleared before the hook, so OnDisable runs once even if the hook leads back here
    // or destroyNow() has already disabled the component. OnDestroy is kept for components that
    // were created.
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
    c.removed_ = true;
    if (auto* b = componentCast<Behaviour>(&c)) {
        routines_.stopAll(*b);
        timedCalls_.cancelAll(*b);
        // The slot is cleared only if it really holds this behaviour, which covers one that was
        // never registered.
        if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) behaviours_[b->listIndex_] = nullptr;
        compactBehaviours_ = true;
    }
}

void World::destroyNow(SceneObject& object) {
    // The subtree is listed up front because hooks may change the hierarchy while it is being
    // taken down.
    std::vector<SceneObject*> subtree;
    object.visit(true, [&](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (SceneObject* o : subtree) o->destroyMarked_ = true;
    // Disable everything first, then destroy, as a whole subtree.
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enableNotified_ && !c.removed_) {
                c.enableNotified_ = false;
                c.OnDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(*o->components_[i]);
    }
    // Only the top object is unlinked, since the links below it disappear with the subtree. This
    // must come before the objects are freed, or the parent or roots_ would keep a dangling
    // pointer.
    if (object.transform_->parent_) {
        object.transform_->detachFromParent();
    } else {
        removeRoot(object);
    }
    std::vector<const SceneObject*> doomed(subtree.begin(), subtree.end());
    // Sorted so that each owned object is checked by binary search and one pass over objects_
    // frees the whole subtree.
    std::sort(doomed.begin(), doomed.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) {
                                      return std::binary_search(doomed.begin(), doomed.end(), o.get());
                                  }),
                   objects_.end());
}

void World::runDestroyQueue() {
    for (int round = 0; round < kMaxDestroyRounds && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
         ++round) {
        // Takes the queue's contents so that hooks can queue more without disturbing this loop;
        // those wait for the next round. Whatever is left after the last round stays queued for a
        // later call.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->removed_) continue;
            SceneObject* owner = c->sceneObject();
            destroyComponentNow(*c);
            // A component with no scene object is owned by bare_. Erasing it from its list frees
            // it, so c must not be used afterwards.
            auto& list = owner ? owner->components_ : bare_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            // The reference is empty if the object is already gone, as when a parent and its child
            // were both queued and the parent went first.
            if (SceneObject* o = ref.get()) destroyNow(*o);
        }
    }
    // Closing gaps shifts later entries, so each slot number is written again: A, null, C becomes
    // A, C and C moves from 2 to 1. Creation order is kept.
    if (compactBehaviours_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
        compactBehaviours_ = false;
    }
}

}  // namespace host
