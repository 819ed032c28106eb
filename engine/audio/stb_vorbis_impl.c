/* The one translation unit that compiles the Ogg Vorbis decoder (memory input only). */
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#include "stb_vorbis.h"
