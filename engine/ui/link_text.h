#pragma once
// A text with inline links (markup in link_markup.h). A pointer click on a link's characters
// raises linkClicked with the link's name, then the onClick calls of that link's entry in
// `linkEvents`. Hit testing lays the text out as text_layout.h describes, measured with the
// device's text metrics, so hits land where the window draws the characters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/reflect/bound_event.h"
#include "engine/ui/link_markup.h"
#include "engine/ui/text.h"

namespace engine {

/// Designer-set calls for the clicks on one link.
struct LinkEvent {
    std::string link;
    BoundEvent onClick;
    static void bindRecord(RecordBuilder<LinkEvent>& b);
};

class LinkText : public Text {
public:
    /// Scene fields: those of Text (`text` holds the markup), linkEvents ([{"link", "onClick"}]).
    static void bind(TypeBuilder<LinkText>& t);

    std::vector<LinkEvent> linkEvents;
    /// Raised with the clicked link's name, before its linkEvents entry.
    Signal<const std::string&> linkClicked;

    std::string_view visibleText() const override;
    /// The links of the current text, over the characters of visibleText().
    const std::vector<LinkSpan>& links() const;

    /// The name of the link under the world point, or nothing.
    std::optional<std::string> linkAt(Vec2 world) const;
    /// Raises the link under the pointer, if any.
    void onPointerClick(const PointerEvent& e) override;
    /// Raises the signal and the bound calls for `name`, as a click on it would.
    void raiseLink(const std::string& name);

private:
    const LinkMarkup& parsed() const;

    // Parsed lazily and again whenever `text` changes.
    mutable std::string parsedFrom_;
    mutable LinkMarkup parsed_;
    mutable bool parsedValid_ = false;
};

}  // namespace engine
