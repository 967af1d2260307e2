#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
}

// Holder of a music play list that the battle state can hand over. The scene's music itself
// plays on the sound player's BackgroundMusic source.
class GameMusic final : public host::Behaviour {
public:
    std::vector<host::Ref<host::AudioSource>> playList;

    // Nothing: the volumes reach the music through the sound player.
    void FonMusics(float volume);
    void GameMusics(float volume);

    static void reflect(host::Reflector<GameMusic>& r);

    // Before the first frame: takes the battle state's music list.
    void OnStart() override;
    // When destroyed: the battle state's music list is dropped with the scene.
    void OnDestroy() override;
};
