/*
 * Turns a click on a text into the calls of the link under it. The world point is taken to the
 * text's local plane, then to a character index, then to the span holding that index. Layout and
 * spans both count code points of the visible text, so their numbers can be compared directly.
 */
#include "engine/ui/link_text.h"

#include "engine/base/app_services.h"
#include "engine/core/pointer_event.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/world_rect.h"

namespace engine {

void LinkEvent::bindRecord(RecordBuilder<LinkEvent>& b) {
    b.field("link", &LinkEvent::link);
    b.field("onClick", &LinkEvent::onClick);
}

void LinkText::bind(TypeBuilder<LinkText>& t) {
    t.base<Text>();
    bindTextFields(t);
    t.field("linkEvents", &LinkText::linkEvents);
}

const LinkMarkup& LinkText::parsed() const {
    // Comparing the whole source catches direct writes to the public text field. A new parse
    // overwrites parsed_, so views and references obtained earlier must not be kept across a text
    // change.
    if (!parsedValid_ || parsedFrom_ != text) {
        parsed_ = parseLinkMarkup(text);
        parsedFrom_ = text;
        parsedValid_ = true;
    }
    return parsed_;
}

std::string_view LinkText::visibleText() const {
    return parsed().visible;
}

const std::vector<LinkSpan>& LinkText::links() const {
    return parsed().links;
}

std::optional<std::string> LinkText::linkAt(Vec2 world) const {
    const std::optional<Vec2> local = worldToLocalPlane(transform().localToWorld(), world);
    if (!local) return std::nullopt;
    const TextLayout layout{visibleText(), fontSize(), alignment, size(), &Component::world().app().textMetrics()};
    const std::optional<size_t> index = layout.characterAt(*local);
    if (!index) return std::nullopt;
    // The end is exclusive: a link spanning 9 to 23 is hit by indices 9 to 22.
    for (const LinkSpan& link : links())
        if (*index >= link.begin && *index < link.end) return link.name;
    return std::nullopt;
}

void LinkText::onPointerClick(const PointerEvent& e) {
    if (!isActiveAndEnabled()) return;
    if (std::optional<std::string> name = linkAt(e.world.xy())) raiseLink(*name);
}

void LinkText::raiseLink(const std::string& name) {
    linkClicked.raise(name);
    for (const LinkEvent& entry : linkEvents)
        if (entry.link == name) entry.onClick.invoke();
}

}  // namespace engine
