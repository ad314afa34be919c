/*
 * Takes a new screen size only when both sides are at least one pixel, so that aspect() cannot
 * divide by zero.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/base/console.h"
#include "engine/core/world.h"

namespace engine {

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        world_.console().error("screen: ignoring a size of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels; keeping " + std::to_string(width_) + " x " + std::to_string(height_));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
