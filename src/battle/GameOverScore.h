#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Text.h"

// A label that follows the running score.
class GameOverScore final : public host::Behaviour {
public:
    host::Ref<host::Text> ScoreText;

    static void reflect(host::Reflector<GameOverScore>& r) { r.field("ScoreText", &GameOverScore::ScoreText); }

    // Every frame: the score.
    void OnUpdate() override;
};
