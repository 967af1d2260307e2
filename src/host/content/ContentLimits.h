#pragma once

#include <cstddef>

namespace host {

// Bounds on what one content file or one load may ask of the machine, so that a bad or hostile
// file ends in a content error instead of a stack overflow or an exhausted memory. Today's
// largest content file is under 40 KB and the deepest hierarchy a dozen levels.
struct ContentLimits final {
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;   // one scene, template or data asset
    static constexpr int kMaxJsonDepth = 256;                       // nested arrays and objects in one file
    static constexpr int kMaxObjectDepth = 256;                     // object levels of a hierarchy, templates included
    static constexpr int kMaxTemplateNesting = 32;                  // template uses inside template uses
    static constexpr std::size_t kMaxObjectsPerLoad = 200000;       // objects one load creates, templates expanded
    static constexpr std::size_t kMaxFieldValuesPerLoad = 2000000;  // field values one load fills
    static constexpr std::size_t kMaxQuotedBytes = 80;              // of a bad value quoted in an error line
};

}  // namespace host
