#pragma once
// The one place that includes the GL headers: OpenGL ES 3.0 only, so the same calls run on
// phones. Nothing outside engine/render includes this.

#include <GLES3/gl3.h>
