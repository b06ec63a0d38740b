#pragma once
// The one place GL comes in. Everything the platform draws with sticks to
// the calls and formats OpenGL 3.3 core shares with OpenGL ES 3, so the
// renderer can move to a phone or a browser without a rewrite.

#include <GL/glcorearb.h>
