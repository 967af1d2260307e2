#include "settings/QualityApply.h"

#include "host/render/QualitySettings.h"
#include "state/GameSettings.h"

void QualityApply::run() {
    if (apply)
        apply();
    else
        setStored();
}

void QualityApply::setStored() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    host::QualitySettings::setLevel(settings ? settings->gameQuality() : 0);
}
