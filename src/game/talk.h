#pragma once

#include "console/console.h"
#include "model/person.h"

// The heading and the exchange of lines with this boss, chosen by its name.
// Changes nothing and waits for nothing: the caller pauses.
void talk(Console& console, const Person& boss);
