#pragma once
// The scope of a spawn pool, declared with the other shared resource types.
#include "resources/common/ResourceTypes.h"
