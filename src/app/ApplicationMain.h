#pragma once

// Runs the application: makes it and its delegate, launches and runs the event loop until
// the user quits. Answers the exit code.
int applicationMain(int argc, char *argv[]);
