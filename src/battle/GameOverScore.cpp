/*
 * Rewrites the label from the static score on each update.
 */
#include "battle/GameOverScore.h"

#include <string>

#include "state/TankGame.h"

void GameOverScore::OnUpdate() {
    if (ScoreText) ScoreText->setText(std::to_string(TankGame::PlayerScore));
}
