#include "common/EDiv.h"

CEDiv EDiv;
