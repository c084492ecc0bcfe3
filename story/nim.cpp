#include "story/nim.h"

void playNim() {}
