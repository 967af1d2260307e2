#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace host {

class SceneObject;
class Transform;
class World;

// A scene or template file turned into a checked hierarchy that is not in any world yet: every
// object, component and field value read, templates expanded with their overrides, every
// reference resolved. Preparing touches no world, so a bad file changes nothing; placing cannot
// fail. Preparation can be spread over frames with step().
class Blueprint final {
public:
    // scenes/<name>.json and templates/<path>.json; nothing is read before the first step().
    static std::unique_ptr<Blueprint> forScene(std::string name);
    static std::unique_ptr<Blueprint> forTemplate(std::string path);
    // A scene from any file (its templates and assets still come from the content root). Its
    // name is the file's "name", else the file name without extension.
    static std::unique_ptr<Blueprint> forSceneFile(std::filesystem::path file);
    ~Blueprint();

    // The scene name or template path; a scene file's name is known once it has been read.
    const std::string& name() const;

    // Up to budget units of work (an object expanded, a component filled); true once prepared.
    // Throws ContentException for a bad file; the blueprint is then spent.
    bool step(int budget);
    void prepare();
    bool ready() const;
    float progress() const;  // 0..1, 1 once prepared

    // Creates the prepared objects in world, as roots or under parent, with their references set
    // and no hooks run (World::awaken runs them). Returns the root objects in file order. Once.
    std::vector<SceneObject*> place(World& world, Transform* parent = nullptr);

    struct State;

private:
    explicit Blueprint(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace host
