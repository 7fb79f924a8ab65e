// The prompt loops of the commands, as both modules run them.
#pragma once

// The move-drawing command: each point picked at "\nZeichnungspunkt" goes to the move-drawing
// dialog, which is fetched anew for every point; any other answer (ESC, an empty answer, a
// keyword such as the "cancel" a closing dialog sends) ends the loop and the dialog. Points and
// targets are kept in the user system current when the command started, so that changing the
// system while the dialog is open moves nothing wrongly; a pick that cannot be converted into
// it is not taken (the command line says so and the prompt asks again).
void RunMoveDrawingLoop();
