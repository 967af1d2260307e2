#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "host/content/FieldTable.h"

namespace host {

class Component;

// One registered component class: its content name, a factory and its serialized fields.
class ComponentType final {
public:
    using Create = std::unique_ptr<Component> (*)();
    using Self = void* (*)(Component&);

    ComponentType(std::string name, std::type_index type, Create create, Self self, const FieldTable& fields)
        : name_(std::move(name)), type_(type), create_(create), self_(self), fields_(&fields) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const FieldTable& fields() const { return *fields_; }
    // A new instance with its constructor's values, attached to nothing.
    std::unique_ptr<Component> create() const { return create_(); }
    // The component as a pointer to the registered class, as the field table expects.
    void* self(Component& component) const { return self_(component); }

private:
    std::string name_;
    std::type_index type_;
    Create create_;
    Self self_;
    const FieldTable* fields_;
};

}  // namespace host
