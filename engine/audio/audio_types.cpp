/*
 * Adds the AudioSource component to the type registry under the name "AudioSource".
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/type_registry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace engine
