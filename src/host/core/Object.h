#pragma once

#include <memory>
#include <string>

namespace host {

// Base of everything the host manages (scene objects, components, assets). Each object owns a
// liveness token that weak references share; destroying the object clears the token.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Shared with every Ref<T> to this object; holds null once the object is gone.
    const std::shared_ptr<Object*>& livenessToken() const { return token_; }

private:
    std::string name_;
    std::shared_ptr<Object*> token_;
};

}  // namespace host
