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
// range of Player, over a background, with a compass.
class RadarSystem final : public host::Behaviour {
public:
    host::Vec2 inposition{0};  // GUI px, top-left corner
    float Size = 400.0f;       // before the first frame: screen height / Size x 175 px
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

    static void reflect(host::Reflector<RadarSystem>& r);

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    float sizeDivisor_ = 0;  // Size as the template gave it: the side is screen height / it x 175
};
