#include "commands/result.h"
