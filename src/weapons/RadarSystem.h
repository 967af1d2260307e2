#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "state/Alignment.h"

namespace host {
class Texture;
}

// A small map in a screen corner: a blip for every object carrying one of EnemyTag within
// range of Player, over a background, with a compass. Blips take the side colours, and each
// tag has its own blip shape, so colour is never the only cue.
class RadarSystem final : public host::Behaviour {
public:
    host::Vec2 inposition{0};  // GUI px, top-left corner
    float Size = 400.0f;       // px of side, worked out from the screen every frame
    float Distance = 100.0f;   // m of world range
    float Alpha = 0.5f;
    float NavtextureSize = 1.0f;
    std::vector<std::shared_ptr<host::Texture>> Navtexture;  // one blip per tag
    std::vector<std::string> EnemyTag;
    std::shared_ptr<host::Texture> NavCompass;
    std::shared_ptr<host::Texture> NavBG;
    host::Vec2 PositionOffset{0};
    float Scale = 1.0f;  // m per px
    Zelkcomponent::Alignment PositionAlignment = Zelkcomponent::Alignment::None;
    bool MapRotation = false;
    host::Ref<host::SceneObject> Player;
    bool Show = true;
    host::Color ColorMult = host::colors::kWhite;
    // The side follows the screen height, kept within a size a thumb can read (mm) and never
    // more than a corner of the shorter screen side.
    float HeightFraction = 0.25f;
    float MinSideMm = 15.0f;
    float MaxSideMm = 45.0f;
    float MaxShortSideFraction = 0.35f;
    // m of world shown from the centre to the edge, whatever the radar's pixel size; 0 keeps
    // Distance and Scale as set. Blips are then BlipMm across on every screen.
    float RangeMeters = 0;
    float BlipMm = 2.4f;

    static void reflect(host::Reflector<RadarSystem>& r);

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    // The radar's side, px, on a screen of this size (px) at this many dots per inch.
    float sideFor(float width, float height, float dpi) const;
    // m from Player that the radar covers now (Distance x Scale).
    float rangeNow() const { return Distance * Scale; }
    // The blip tint of EnemyTag[i]: the side colours, enemies for "Enemy", friends otherwise.
    static host::Color tintFor(const std::string& tag);
};
