#pragma once
// The live event pane: F9 shows, over the lower part of the game, the newest records of the event
// log as the services write them (time, service, call or callback, event, outcome, the key
// parameters), failures in red; F9 again moves it to the top (what it covered shows), a third time
// hides it. F7 and F8 step its filter through the services seen. It never
// takes the pointer, and the game keeps its keys. Hidden it has no frame work at all: it is
// disabled and only its key listener remains, and the log is read only while it shows.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "platform/devtools/dev_tools_layer.h"
#include "platform/devtools/event_log_tail.h"
#include "platform/devtools/event_pane_model.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
class World;
enum class Key;
}  // namespace engine

namespace snipwell {

class EventPane : public engine::Component {
public:
    static constexpr const char* kObjectName = "EventPane";

    static void bind(engine::TypeBuilder<EventPane>& t);
    /// The pane of `world`, reading `logFile`, hidden until its key.
    static EventPane* install(engine::World& world, std::filesystem::path logFile);

    enum class Place { Hidden, Bottom, Top };
    void setPlace(Place place);
    Place place() const { return place_; }
    bool shown() const { return place_ != Place::Hidden; }
    const EventPaneModel& model() const { return model_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    void onKey(engine::Key key);
    void read();
    void build();
    void refresh();

    std::optional<EventLogTail> tail_;
    EventPaneModel model_;
    engine::Connection keys_;
    engine::ObjectRef layer_;
    engine::ComponentRef<engine::Text> title_;
    /// Per row: time, service, kind, event, outcome, parameters.
    std::vector<std::vector<engine::ComponentRef<engine::Text>>> cells_;
    devtools::ScreenRect builtFor_;
    uint64_t shownVersion_ = 0;
    Place place_ = Place::Hidden;
};

}  // namespace snipwell
