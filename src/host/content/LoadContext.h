#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "host/content/ContentError.h"

namespace host {

class Component;
class SceneObject;

// A reference field waiting for its target: the loader checks the target once every object of the
// file exists and assigns it when the hierarchy is placed in the world.
struct ReferenceSlot {
    bool toObject = false;                          // a Ref<SceneObject>
    std::function<bool(const Component&)> accepts;  // component refs: is the target of the field's type
    std::function<void(SceneObject*, Component*)> assign;
    std::string typeName;  // for messages
};

// What a field codec sees while reading one value: the file, the JSON pointer of the value, and
// the services that need the loader (references, content paths, templates).
class LoadContext {
public:
    LoadContext(std::string file, std::string pointer);
    virtual ~LoadContext() = default;
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }

    // Throws a ContentException at the current pointer: "expected <expected>, got <what got is>".
    [[noreturn]] void fail(std::string_view expected, const nlohmann::json& got) const;
    [[noreturn]] void fail(std::string_view expected) const;

    // Extends the pointer by one key or index for the lifetime of the step.
    class Step {
    public:
        Step(LoadContext& context, std::string_view key);
        Step(LoadContext& context, std::size_t index);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& context_;
        std::size_t length_;
    };

    // Records a reference ("id", "id:Type.Name", "instance/inner") written in this file.
    virtual void reference(const std::string& key, ReferenceSlot slot);
    // Checks that a template path names a template file; fails otherwise.
    virtual void checkTemplate(const std::string& path);
    // Checks a content-relative path and returns it normalised; fails when it would leave the folder.
    std::string contentPath(const std::string& path) const;

    // "a string", "an array of 2", "an object"... for messages.
    static std::string describe(const nlohmann::json& value);
    static void appendPointer(std::string& pointer, std::string_view key);

private:
    std::string file_;
    std::string pointer_;
};

}  // namespace host
