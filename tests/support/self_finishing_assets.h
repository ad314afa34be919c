#pragma once
// A copy of the game's assets whose levels 1 to 4 are each stood in for by a variant that
// finishes on its own a second in, for runs of the executable that go through the menus and
// every level without playing the haircut and dye levels out.

#include <string>

#include "support/test_world.h"

namespace testing_support {

class SelfFinishingAssets {
public:
    SelfFinishingAssets();
    std::string path() const;
    /// Writes `text` to a new file beside the assets and returns its path.
    std::string writeFile(const std::string& text) const;

private:
    TempDir dir_;
    mutable int files_ = 0;
};

}  // namespace testing_support
