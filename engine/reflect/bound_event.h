#pragma once
// A designer-set list of calls with constant arguments, invoked in order: a button's click, a
// trigger relay's events, a tween's finish. In a scene file:
//   "onClick": [{"target": "Canvas/Pause", "component": "UINController", "method": "OnPauseClick"},
//               {"target": "Canvas/Marker", "method": "SetActive", "arg": false}]
// Without "component" the call goes to the scene object itself (SetActive is its one method).

#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/field_codec.h"

namespace engine {

struct MethodInfo;
class World;

struct BoundCall {
    ObjectRef target;
    AnyComponentRef component;        ///< empty: a call on the scene object itself
    const MethodInfo* method = nullptr;  ///< null for the scene object's SetActive
    std::string methodName;
    Arg arg;
};

class BoundEvent {
public:
    /// Makes every call in order. A target destroyed meanwhile is logged and skipped.
    void invoke() const;
    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    const std::vector<BoundCall>& calls() const { return calls_; }

    /// Adds a call to `method` of `component` (from code; scene files use the codec). Returns
    /// false, and logs, when the method is unknown or takes another argument kind.
    bool add(Component& component, const std::string& method, Arg arg = {});
    /// Adds a SetActive(active) call on `target`.
    void addSetActive(GameObject& target, bool active);
    void clear() { calls_.clear(); }

private:
    friend struct FieldCodec<BoundEvent>;
    World* world_ = nullptr;  // for reporting calls whose target is gone
    std::vector<BoundCall> calls_;
};

template <>
struct FieldCodec<BoundEvent> {
    static constexpr std::string_view name = "event";
    static bool read(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx);
};

}  // namespace engine
