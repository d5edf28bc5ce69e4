#include "app/SubsystemWiring.h"

#include "app/Form1.h"

void wireScansAndPreview(Form1 &form)
{
    (void)form;
}
