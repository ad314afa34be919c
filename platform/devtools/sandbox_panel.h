#pragma once
// The sandbox panel: F10 (or the MAX mediation debugger, which the layer opens in test mode)
// opens, over the game, the controls of SandboxControls. Up and Down choose a control, Left and
// Right change it, Enter runs it; the mouse does the same on a row's arrows and name. While it is
// open it has the pointer and the keys: the game gets neither, as under a full-screen ad. F10 or
// the back key closes it.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "platform/devtools/dev_tools_layer.h"
#include "platform/devtools/sandbox_controls.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
enum class Key;
}  // namespace engine

namespace snipwell {

class EventPane;

class SandboxPanel : public engine::Component {
public:
    static constexpr const char* kObjectName = "SandboxPanel";

    static void bind(engine::TypeBuilder<SandboxPanel>& t);
    static SandboxPanel* install(engine::World& world, std::unique_ptr<SandboxControls> controls);

    void setOpen(bool open);
    bool isOpen() const { return layer_.get() != nullptr; }
    SandboxControls& controls() { return *controls_; }
    /// The event pane, whose place on the screen the panel keeps clear of.
    void keepClearOf(EventPane* pane);
    /// The control the keys act on.
    size_t selected() const { return selected_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    void onKey(engine::Key key);
    void build();
    void blockInput(bool block);
    bool paneOnTop() const;

    std::unique_ptr<SandboxControls> controls_;
    engine::Connection keys_;
    engine::ObjectRef layer_;
    size_t selected_ = 0;
    uint64_t shownVersion_ = 0;
    devtools::ScreenRect builtFor_;
    bool blocking_ = false;
    bool builtBelowPane_ = false;
    engine::ComponentRef<EventPane> pane_;
};

}  // namespace snipwell
