#pragma once
// A designer-set list of calls with constant arguments, invoked in order: a button's click, a
// trigger relay's events, a tween's finish. In a scene file:
//   "onClick": [{"target": "Canvas/Pause", "component": "UINController", "method": "OnPauseClick"},
//               {"target": "Canvas/Marker", "method": "SetActive", "arg": false}]
// Without "component" the call goes to the scene object itself (SetActive is its one method).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/field_codec.h"

namespace engine {

struct MethodInfo;
class World;

struct BoundCall {
    ObjectRef target;
    AnyComponentRef component;           ///< empty: a call on the scene object itself
    const MethodInfo* method = nullptr;  ///< null for the scene object's SetActive
    std::string methodName;
    Arg arg;
};

class BoundEvent {
public:
    /// Makes every call in order, those the event had when it was invoked: calls added or removed
    /// meanwhile (by one of its calls, or an invoke nested in one) count from the next invoke. A
    /// target destroyed meanwhile is logged and skipped.
    void invoke() const;
    bool empty() const { return !calls_ || calls_->empty(); }
    size_t size() const { return calls_ ? calls_->size() : 0; }
    const std::vector<BoundCall>& calls() const;

    /// Adds a call to `method` of `component` (from code; scene files use the codec). Returns
    /// false, and logs, when the method is unknown or takes another argument kind.
    bool add(Component& component, const std::string& method, Arg arg = {});
    /// Removes every call to `method` of `component` that add() made or the scene set.
    void remove(Component& component, const std::string& method);
    /// Adds a SetActive(active) call on `target`.
    void addSetActive(GameObject& target, bool active);
    void clear() { calls_.reset(); }

private:
    friend struct FieldCodec<BoundEvent>;
    /// The list to change: a fresh copy while an invoke (or a copy of the event) still holds it.
    std::vector<BoundCall>& editable();

    World* world_ = nullptr;  // for reporting calls whose target is gone
    // Shared with the invokes under way, so that invoking copies nothing and a call may still
    // change or clear the event it was called from.
    std::shared_ptr<std::vector<BoundCall>> calls_;
};

template <>
struct FieldCodec<BoundEvent> {
    static constexpr std::string_view name = "event";
    static bool read(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx);
};

}  // namespace engine
