#pragma once

#include "host/core/Component.h"
#include "host/render/Registry.h"

namespace host {

// A component with its own enabled flag that sits in Registry<T> while it is enabled on an
// active object, so the render system finds cameras, lights and renderers without a scene walk.
template <class T>
class Registered : public Component {
public:
    ~Registered() override { Registry<T>::remove(slot_); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled_ == enabled) return;
        enabled_ = enabled;
        refreshEnabledState();
    }
    bool isEnabledSelf() const override { return enabled_; }

    void OnEnable() override { Registry<T>::add(static_cast<T*>(this), slot_); }
    void OnDisable() override { Registry<T>::remove(slot_); }

    typename Registry<T>::Slot& registrySlot() { return slot_; }
    const typename Registry<T>::Slot& registrySlot() const { return slot_; }

protected:
    bool enabled_ = true;  // content files set it as the field "enabled", before the hooks run

private:
    typename Registry<T>::Slot slot_;
};

}  // namespace host
