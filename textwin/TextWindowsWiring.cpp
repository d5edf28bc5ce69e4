/*
 * Accepts the main form and leaves it untouched; the cast only quiets the unused-parameter
 * warning.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireTextWindows(Form1 &form)
{
    (void)form;
}
