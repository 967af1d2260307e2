#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

class Spawner;

// The controller of a battle scene: gives access to the battle's two spawners.
class RealtimeGameManager final : public host::Behaviour {
public:
    host::Ref<Spawner> enemySpawner;
    host::Ref<Spawner> teamMatesSpawner;

    // The registered controller; a bare one (no scene object, no spawners) when none is.
    static RealtimeGameManager& Instance();

    Spawner* EnemySpawner() const;
    Spawner* TeamMatesSpawner() const;

    static void reflect(host::Reflector<RealtimeGameManager>& r);

    // Before the first frame: registers, runs game time and marks the battle started.
    void OnStart() override;
    // When destroyed: unregisters.
    void OnDestroy() override;

private:
    static inline host::Ref<RealtimeGameManager> instance_;
};
