#pragma once

#include <memory>

#include "host/core/Object.h"

namespace Quorvan {

// Base of the data assets that exist once per run: the first use loads the packaged asset named
// after the class (T::kAssetName) and keeps it; without one the answer is none and the next call
// tries again.
template <class T>
class SingletonAsset : public host::Object {
public:
    static T* instance() {
        if (!privateInstance) privateInstance = load();
        return privateInstance.get();
    }

protected:
    static inline std::shared_ptr<T> privateInstance;

private:
    static std::shared_ptr<T> load() { return nullptr; }  // TODO content
};

}  // namespace Quorvan
