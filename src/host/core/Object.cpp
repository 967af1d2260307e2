/*
 * Destruction nulls the shared token, so surviving holders read null.
 */
#include "host/core/Object.h"

namespace host {

Object::Object() : token_(std::make_shared<Object*>(this)) {}

Object::~Object() { *token_ = nullptr; }

}  // namespace host
