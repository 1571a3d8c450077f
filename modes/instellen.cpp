#include "modes/instellen.h"

// Menu key 4 does nothing yet: the settings screen comes later.
void instellen(struct parm*, uint16_t*) {}
