// The highlighting module: any text, ending right before a page the process may not read, is
// cut into adjacent tokens that cover it exactly, each with a kind from 0 to 12.

#include "highlighter/SyntaxHighlight.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* g_expectedStart = nullptr;
const char* g_textEnd = nullptr;

int checkToken(const char* tokenStart, int tokenLength, int kind) {
    if (tokenStart != g_expectedStart || tokenLength < 1 || tokenStart + tokenLength > g_textEnd ||
        kind < 0 || kind > 12) {
        std::abort();
    }
    g_expectedStart = tokenStart + tokenLength;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (size + page - 1) / page + 1;
    void* mapped =
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return 0;
    }
    char* guard = static_cast<char*>(mapped) + (pages - 1) * page;
    mprotect(guard, page, PROT_NONE);
    char* text = guard - size;
    if (size > 0) {
        std::memcpy(text, data, size);
    }
    g_expectedStart = text;
    g_textEnd = text + size;
    SyntaxHighlight(text, static_cast<int>(size), checkToken, 0);
    if (g_expectedStart != g_textEnd) {
        std::abort();
    }
    munmap(mapped, pages * page);
    return 0;
}
