#pragma once
// Whether an object's destruction has begun: code that runs inside a teardown (an OnDestroy
// putting things back in their place) cannot move or keep such an object.

namespace vor::engine {

class Object;

bool BeingDestroyed(const Object* object);

} // namespace vor::engine
