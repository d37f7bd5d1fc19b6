// The loading overlay marker has nothing to do at run time.
#include "shell/LoadingSplash.h"
