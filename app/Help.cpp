#include "app/Help.h"

// First version; the help file comes with the main window's commands.
void openHelp(int topic)
{
    (void)topic;
}
