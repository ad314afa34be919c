#pragma once
// Keeps its scene object alive across every later scene load.

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class DummyBarLoaded : public engine::Component {
public:
    static void bind(engine::TypeBuilder<DummyBarLoaded>& t);

protected:
    void awake() override;
};

}  // namespace snipwell
