#pragma once
// OpenGL 3.3 core declarations (functions come from the GL dispatch library).
#include <GL/glcorearb.h>
