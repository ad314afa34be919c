#pragma once
// The tracking notice: shows its landscape layout for every orientation but portrait, chosen on
// its first frame; OK only logs.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class ATTDialog : public engine::Component {
public:
    /// Scene fields: portrait, landscape. Methods by name: OKClicked.
    static void bind(engine::TypeBuilder<ATTDialog>& t);

    engine::ObjectRef portrait;
    engine::ObjectRef landscape;

    void OKClicked();

protected:
    void start() override;
};

}  // namespace snipwell
