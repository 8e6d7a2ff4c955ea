#include "engine/render/GlApi.h"

#include <cstring>

namespace Engine::Gl {

bool Load(Api& api, ProcLoader loader, std::string& missing) {
    if (loader == nullptr) {
        missing = "(no loader)";
        return false;
    }
    // Function pointers and object pointers share a representation on every platform
    // that has OpenGL; the copy avoids a cast between the two kinds.
#define HALCYRA_GL_LOAD(name, type)                      \
    {                                                    \
        void* address = loader("gl" #name);              \
        if (address == nullptr) {                        \
            missing = "gl" #name;                        \
            return false;                                \
        }                                                \
        static_assert(sizeof(type) == sizeof(void*));    \
        std::memcpy(&api.name, &address, sizeof(void*)); \
    }
    HALCYRA_GL_FUNCTIONS(HALCYRA_GL_LOAD)
#undef HALCYRA_GL_LOAD
    return true;
}

}  // namespace Engine::Gl
