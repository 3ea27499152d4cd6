// The web build has no Debian libstb to link against, so the one stb library the renderer
// uses is compiled here from its header.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
