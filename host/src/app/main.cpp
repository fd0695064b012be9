#include "app/startup.h"

int main() { return orvane::app::runDesktopApplication(); }
