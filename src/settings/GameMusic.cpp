#include "settings/GameMusic.h"

#include "host/audio/AudioSource.h"
#include "state/GameControl.h"

void GameMusic::FonMusics(float /*volume*/) {}

void GameMusic::GameMusics(float /*volume*/) {}

void GameMusic::OnStart() { playList = GameControl::Instance().MusicList(); }

void GameMusic::OnDestroy() { GameControl::Instance().MusicList({}); }

void GameMusic::reflect(host::Reflector<GameMusic>& r) { r.field("playList", &GameMusic::playList); }
