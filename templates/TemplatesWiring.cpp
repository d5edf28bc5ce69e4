/*
 * Defines wireTemplates, which takes the main form and does nothing with it.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireTemplates(Form1 &form)
{
    (void)form;
}
