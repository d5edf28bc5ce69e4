/*
 * Both functions take the main window and leave it unchanged.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireAuxWindows(Form1 &form)
{
    (void)form;
}

void showStartupSplash(Form1 &form)
{
    (void)form;
}
