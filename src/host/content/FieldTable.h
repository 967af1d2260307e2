#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class CloneContext;
class LoadContext;

// The serialized fields of one class (its own and its bases'), filled by Reflector. The functions
// take the object as a pointer to the reflected class itself.
class FieldTable final {
public:
    struct Field {
        std::string name;
        std::function<void(void* self, const nlohmann::json& value, LoadContext& context)> read;
        std::function<void(void* self, const void* original, CloneContext& context)> copy;
        // The value as content JSON (FieldWrite), for dumps of a running scene.
        std::function<nlohmann::json(const void* self)> write;
    };

    // Throws std::invalid_argument for a name already in the table (a derived class hiding a base field).
    void add(Field field);
    const Field* find(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }
    // "speed, damage, target" for messages.
    std::string names() const;

private:
    std::vector<Field> fields_;
};

}  // namespace host
