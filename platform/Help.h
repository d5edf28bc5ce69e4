#pragma once

// The help: our own HTML file vx.html in the application folder (written there from
// the program's resources when missing), opened in the desktop's web browser. Topic 0
// is the first page; other topics are anchors "#topic-N". Failures stay silent.
void openHelp(int topic = 0);
