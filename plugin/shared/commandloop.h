// The prompt loops of the commands, as both modules run them: one loop of point prompts with
// the keywords "Abbrechen" and "cancel", which hands every picked point to the command's
// dialog (fetched anew for each point, so a point picked after the dialog closed opens a new
// one) and ends at any other answer (ESC, an empty answer, a keyword such as the "cancel" a
// closing dialog sends), destroying the dialog if it is still open.
#pragma once

// The move-drawing command at "\nZeichnungspunkt". Points and targets are kept in the user
// system current when the command started, so that changing the system while the dialog is
// open moves nothing wrongly; a pick that cannot be converted into it is not taken (the command
// line says so and the prompt asks again).
void RunMoveDrawingLoop();

// The pick-points command at "\nPunkt": each point goes to the pick-points dialog as the
// prompt gave it, in the current user system.
void RunPickPointsLoop();
