#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace host {
class AudioClip;
}
namespace Quorvan::UI {
class LoadingPage;
}
class Spawner;

// The controller of a battle scene: continue after a pause, back to the menu, replay, quit, and
// access to the battle's two spawners.
class RealtimeGameManager final : public host::Behaviour {
public:
    host::Ref<Quorvan::UI::LoadingPage> LoadScenePanel;
    host::Ref<Spawner> enemySpawner;
    host::Ref<Spawner> teamMatesSpawner;
    bool isAlreadyClicked = false;  // back to the menu has reset the battle flag
    bool isClicet = false;          // back to the menu has been pressed

    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kGameOverScene = "GameOver";

    // The registered controller; a bare one (no scene object, no spawners) when none is.
    static RealtimeGameManager& Instance();

    Spawner* EnemySpawner() const;
    Spawner* TeamMatesSpawner() const;

    void PlayMusic(const host::Ref<host::AudioClip>& clip);
    // Loads "Menu" behind the loading page; acts once per scene.
    void BackToMainmenu();
    // Loads the chosen battlefield afresh (no guard, no loading page).
    void Play();
    // Resumes after the in-battle menu, or starts a fresh battle once the player's tank is gone.
    void Continue();
    // Loads the "GameOver" scene at once.
    void GameOver();
    void ExitGame();
    void GetProject() {}

    static void reflect(host::Reflector<RealtimeGameManager>& r);

    const host::MethodTable& methods() const override;

    // Before the first frame: registers, runs game time and marks the battle started.
    void OnStart() override;
    // When destroyed: unregisters.
    void OnDestroy() override;

private:
    static inline host::PerWorld<RealtimeGameManager> instance_;
};
