#pragma once

#include <string>

#include "hud/PlayerTankWidget.h"

namespace host {
class Text;
template <class T>
class Reflector;
}  // namespace host
class Player_controller;

// A short line while the stick pushes the player's tank against something its front or rear
// trigger touches, which stops the drive: the player learns why and what to do.
class DriveBlockedHint final : public PlayerTankWidget {
public:
    host::Ref<host::SceneObject> Panel;  // shown with the line
    host::Ref<host::Text> Label;
    std::string AheadText = "Blocked ahead: reverse or turn";
    std::string BehindText = "Blocked behind: drive forward or turn";
    float HoldTime = 1.2f;  // s the line stays after the block ends

    static void reflect(host::Reflector<DriveBlockedHint>& r);

    void OnUpdate() override;
    bool shown() const { return shown_; }

protected:
    void OnPlayerBound(Tank& tank) override;

private:
    host::Ref<Player_controller> controller_;
    double lastBlocked_ = -1;  // game time the block was last seen
    bool shown_ = false;
};
