#pragma once

namespace host {

// A backend's copy of an asset (GL texture, vertex buffers). The asset owns it, so the copy is
// released when the asset goes; the backend checks the asset's version to re-upload edits.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace host
