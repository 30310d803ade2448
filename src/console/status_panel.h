#pragma once

#include <string>

#include "model/person.h"

// One gauge line: the label, the coloured blocks and "          value/max\n".
std::string hpGauge(int value, int max);
std::string mpGauge(int value, int max);

// The status panel: the heading line, both gauges, the portrait and the skill box.
std::string showStatus(const Person& person, char heroKey);
