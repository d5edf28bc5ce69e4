/*
 * Leaves the form as it is; nothing is connected here.
 */
#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireGather(Form1 &form)
{
    (void)form;
}
