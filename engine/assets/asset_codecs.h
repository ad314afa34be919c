#pragma once
// Scene fields that name assets: "sprite": "face_smile", "clip": "snip" (null for none). The name
// is looked up in the world's Assets; an unknown name fails the scene load and names the asset.

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/reflect/field_codec.h"

namespace engine {

template <>
inline constexpr bool copiesAsValue<SpriteRef> = true;
template <>
inline constexpr bool copiesAsValue<ClipRef> = true;

template <>
struct FieldCodec<SpriteRef> {
    static constexpr std::string_view name = "sprite";
    static bool read(const nlohmann::json& j, SpriteRef& out, ReadContext& ctx);
};

template <>
struct FieldCodec<ClipRef> {
    static constexpr std::string_view name = "clip";
    static bool read(const nlohmann::json& j, ClipRef& out, ReadContext& ctx);
};

}  // namespace engine
