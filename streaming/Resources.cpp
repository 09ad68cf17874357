// The table of embedded resources, filled by static registrations before main runs.
#include "streaming/Resources.h"

#include "rtl/Text.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace streaming {

// Built on first use, so registrations in any translation unit find it ready.
static std::vector<std::pair<std::string_view, std::string_view>>& Table()
{
    static std::vector<std::pair<std::string_view, std::string_view>> table;
    return table;
}

std::optional<std::string_view> FindResource(std::string_view name)
{
    for (const auto& [registered, bytes] : Table())
        if (SameText(registered, name))
            return bytes;
    return std::nullopt;
}

ResourceRegistration::ResourceRegistration(const char* name, const unsigned char* bytes, std::size_t size)
{
    if (FindResource(name)) {
        // Which of the two a lookup found would depend on the order of static initialisation,
        // so the program stops. It stops with _Exit: this runs before main, and exit would run
        // the destructors of a program only partly constructed.
        std::fprintf(stderr, "resource %s registered twice\n", name);
        std::_Exit(EXIT_FAILURE);
    }
    Table().emplace_back(name, std::string_view(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace streaming
