/*
 * Binds the text fields for scenes and keeps font size and extents within range. The field list is
 * a template, so LinkText can bind the same fields to its own builder.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"
#include "engine/ui/link_text.h"

namespace engine {

template <class T>
void Text::bindTextFields(TypeBuilder<T>& t) {
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.property("fontSize", &Text::setFontSize);
    t.field("alignment", &Text::alignment);
    t.property("size", &Text::setSize);
}

void Text::bind(TypeBuilder<Text>& t) {
    bindTextFields(t);
}

void Text::setFontSize(float pixels) {
    // Anything below 1 becomes 1, so 0.5 and -5 both give 1.
    fontSize_ = std::isnan(pixels) ? 1.0f : std::max(1.0f, pixels);
}

void Text::setSize(Vec2 size) {
    // Each axis is limited separately: (-2, 3) becomes (0, 3).
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

// LinkText declares the same fields; the template is defined in this file only.
template void Text::bindTextFields<LinkText>(TypeBuilder<LinkText>& t);

}  // namespace engine
