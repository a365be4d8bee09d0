#pragma once
// RVARKitMeshPlane lives with its sibling generator.

#include "ar/RVARKitGeneratePlane.h"
