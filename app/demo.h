// The program proper: start-up, main loop and end.
#pragma once

// Runs the program; returns its exit status.
int DEMO();
// Ends a run that the platform cut short (window closed, Ctrl+C): back to
// the text screen, the banner, the record freed.
void demo_afbreken();
