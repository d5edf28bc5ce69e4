/*
 * Takes the form and does nothing with it; connects nothing.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireEngine(Form1 &form)
{
    (void)form;
}
