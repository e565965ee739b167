// The program's entry: start-up, the main screen and its load loop, shut-down.
#pragma once

// Brings the program up in its fixed order, runs the main screen until the user leaves and
// shuts down. Exit codes: 0 after a normal end; 1 when the display cannot be opened or a
// start-up or load error was reported in the console window. -help ends the process with 0 and
// a command-line error with 1 from inside the parser. argv ends with a null pointer.
int velmorMain(int argc, char** argv);
