#pragma once

#include "host/content/DataAssets.h"
#include "host/core/Object.h"
#include "host/core/Ref.h"

namespace Quorvan {

// Base of the data assets that exist once per run. The first use loads the packaged asset of the
// class (assets/<class name>.json, the class registered with host::DataAssets) and keeps it;
// without one the answer is none and the next call tries again. Nothing is made in its place.
template <class T>
class SingletonAsset : public host::Object {
public:
    static T* instance() {
        if (!privateInstance) privateInstance = host::DataAssets::load<T>();
        return privateInstance.get();
    }

protected:
    static inline host::Ref<T> privateInstance;  // tests false once the asset is dropped
};

}  // namespace Quorvan
