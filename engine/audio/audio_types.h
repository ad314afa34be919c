#pragma once
// Registration of the audio components (AudioSource).

namespace engine {

class TypeRegistry;

void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
