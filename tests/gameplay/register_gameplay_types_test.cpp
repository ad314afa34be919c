// What scene files can name: every gameplay component with its fields and its methods callable by
// name, spelt as the level designers write them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "gameplay/register_gameplay_types.h"

namespace {

using Names = std::vector<std::string>;

// Only the types listed in the table are checked, so a new component needs a row of its own here
// before this test covers it.
TEST(GameplayRegistry, EveryComponentOffersItsFieldsAndMethodsToScenes) {
    const struct {
        const char* type;
        Names fields;
        // An empty list is a check too: UIDragObject and RealTime must offer no method by name.
        Names methods;
    } cases[] = {
        {"UIDragObject", {"UseOffset", "offset", "isClamped", "clampType", "Min_X", "Max_X", "Min_Y", "Max_Y"}, {}},
        {"ToolController", {"startPos", "BounceBack", "Delayed_Position", "Delay_Timer"}, {"SetStartPosition"}},
        {"TriggerEvents",
         {"EnableTime", "Enable", "StartTime", "OnStart", "TriggerTime", "Tag", "Trigger", "TriggerExit", "Disable"},
         {"empty"}},
        {"HintCuttingManager", {"PopUps"}, {"ShowItem", "OffItems"}},
        {"EyeBallTesting", {"factor", "limit", "center", "referencePoint", "m_target", "mousePos", "reference"}, {}},
        {"SpriteAnimation",
         {"framerate", "framesPerSecond", "ignoreTimeScale", "loop", "frames", "mSpriteTarget", "mImageTarget",
          "mIndex", "mUpdate"},
         {"Play", "Pause", "ResetToBeginning"}},
        {"SpriteButton",
         {"onPress", "onRelease", "SpriteHovers", "onPressSprite", "onClick", "_spriteRenderer", "_image",
          "_normalSprite", "_mode"},
         {"TestClick"}},
        {"AssignMultipleScaleOnStart",
         {"ScaleStart", "ScaleEnd", "ObjToScale", "speed", "OnEnableBool", "DelayFactor", "initialDelay", "SpeedType"},
         {"AssignScales", "SkipAnimation", "DisableAll"}},
        {"CameraZoom",
         {"toPosition", "value", "initialPos", "initialvalue", "doZoomIn", "t", "pos_t", "cache_camera", "init_ortho",
          "lastPosition"},
         {"ZoomIn", "ZoomOut"}},
        {"CustomSprite",
         {"width", "height", "customPixelVector", "pixel_per_unit", "_sp", "s_width", "s_height"},
         {"PixelPerfect", "CustomPixel"}},
        {"RealTime", {}, {}},
    };
    engine::TypeRegistry registry;
    engine::registerEngineTypes(registry);
    gameplay::registerGameplayTypes(registry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::ComponentType* type = registry.find(c.type);
        // A failed assertion leaves the whole test, so the type is not dereferenced when null, but
        // the rows after it are not checked either.
        ASSERT_NE(type, nullptr);
        Names fields, methods;
        for (const auto& f : type->fields()) fields.push_back(f.name);
        for (const auto& m : type->methods()) methods.push_back(m.name);
        // The lists are compared as vectors, so an extra, missing, renamed or reordered field
        // fails, and the table has to follow the order in which fields() returns them.
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(methods, c.methods);
    }
    // The loop compares names only, so the argument kind is checked apart: ShowItem takes an
    // integer, the picture's index. The chained calls rely on the loop having found
    // HintCuttingManager and its methods.
    EXPECT_EQ(registry.find("HintCuttingManager")->findMethod("ShowItem")->arg, engine::ArgKind::Int);
}

}  // namespace
