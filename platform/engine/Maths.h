#pragma once
// All of the engine's maths types in one include.

#include "platform/engine/Color.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"
