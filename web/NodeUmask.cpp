// Linked into every program the web build runs under Node.js. Emscripten starts a program with
// the file mode mask 0777, so files it creates get no permissions at all; this gives it the
// mask of the Node.js process instead, before main, as a native program inherits its shell's.
#include <emscripten.h>
#include <sys/stat.h>

namespace {

const bool umaskSet = [] {
    umask(static_cast<mode_t>(EM_ASM_INT({ return process.umask(); })));
    return true;
}();

}  // namespace
