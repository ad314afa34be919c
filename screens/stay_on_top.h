#pragma once
// Keeps the dialogs of a kept object over the screens: its root moves after the roots of each
// scene loaded later, so what it shows covers them and takes the pointer first.

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class StayOnTop : public engine::Component {
public:
    static void bind(engine::TypeBuilder<StayOnTop>& t);

protected:
    void awake() override;
    void onDestroy() override;

private:
    void moveUp();
    engine::Connection loads_;
};

}  // namespace snipwell
