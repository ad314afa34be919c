#pragma once
// Registration of the tween components (TweenPosition).

namespace engine {

class TypeRegistry;

void registerTweenTypes(TypeRegistry& registry);

}  // namespace engine
