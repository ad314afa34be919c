#pragma once
// A UI text: a string drawn in a colour and a font size, aligned within a rectangle centred on
// its object.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Where the block of lines sits in the text's rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumTraits<TextAlignment> {
    static constexpr std::pair<std::string_view, TextAlignment> values[] = {
        {"TopLeft", TextAlignment::TopLeft},        {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},      {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},          {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},  {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight}};
};

class Text : public Component {
public:
    /// Scene fields: text, color, fontSize (reference-screen pixels, > 0), alignment,
    /// size ([w, h] world units, default 4 x 1).
    static void bind(TypeBuilder<Text>& t);

    std::string text;
    Color color;
    TextAlignment alignment = TextAlignment::Center;

    /// Glyph height in pixels of the 1920 x 1080 reference screen (100 pixels per world unit).
    float fontSize() const { return fontSize_; }
    /// Values below 1 pixel (and NaN) read as 1.
    void setFontSize(float pixels);
    /// Rectangle in world units before the object's scale.
    Vec2 size() const { return size_; }
    /// Negative extents read as 0.
    void setSize(Vec2 size);

    /// What is drawn: the text as written, or without markup for texts that have some.
    virtual std::string_view visibleText() const { return text; }

protected:
    /// Declares the fields above on a type derived from Text.
    template <class T>
    static void bindTextFields(TypeBuilder<T>& t);

private:
    float fontSize_ = 36.0f;
    Vec2 size_{4.0f, 1.0f};
};

}  // namespace engine
