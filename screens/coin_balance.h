#pragma once
// Shows the player's coin balance ("Coins") on the Text of its object, kept current every frame.

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class CoinBalance : public engine::Component {
public:
    /// Scene fields: prefix (shown before the number).
    static void bind(engine::TypeBuilder<CoinBalance>& t);

    std::string prefix;

protected:
    void start() override;
    void update() override;

private:
    void show();
    int shown_ = -1;
};

}  // namespace snipwell
