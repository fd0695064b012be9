/*
 * Hands the program's arguments to the application and returns its exit code.
 */
#include "app/startup.h"
#include "platform/program_start.h"

int main(int argc, char** argv) {
    return orvane::app::runDesktopApplication(orvane::platform::programArguments(argc, argv));
}
