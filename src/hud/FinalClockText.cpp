/*
 * Copies the clock's label on every update, writing only on a difference.
 */
#include "hud/FinalClockText.h"

#include "host/ui/Text.h"

void FinalClockText::OnUpdate() {
    if (clock && text && text->text() != clock->text()) text->setText(clock->text());
}
