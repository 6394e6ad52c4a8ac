/* The stb implementations the renderer uses, compiled once for the browser build (the desktop
 * build links Debian's libstb, which already holds them). */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_rect_pack.h"
#include "stb_truetype.h"
#include "stb_image.h"
#include "stb_image_write.h"
