/*
 * Answers queries on a shared load state, with fixed defaults for a handle without one.
 */
#include "host/content/AsyncLoad.h"

#include "host/content/Blueprint.h"

namespace host {

// Defined here because deleting the blueprint needs the complete Blueprint type.
AsyncLoad::State::~State() = default;

const std::string& AsyncLoad::sceneName() const {
    static const std::string none;
    return state_ ? state_->sceneName : none;
}

float AsyncLoad::progress() const { return state_ ? state_->progress : 0.0f; }
bool AsyncLoad::isDone() const { return state_ && state_->done; }
bool AsyncLoad::failed() const { return state_ && (state_->failed || state_->cancelled); }
bool AsyncLoad::cancelled() const { return state_ && state_->cancelled; }
// Null for a cancelled load too, although failed() is then true.
const ContentError* AsyncLoad::error() const { return state_ && state_->failed ? &state_->error : nullptr; }

}  // namespace host
