#pragma once
// The quoting of names lives with the other text rules, shared by every front end.
#include "common/text/shown_name.h"
