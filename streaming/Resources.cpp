// The table of embedded resources, filled by static registrations before main runs.
#include "streaming/Resources.h"

#include "streaming/Rules.h"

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
        if (EqualsIgnoringCase(registered, name))
            return bytes;
    return std::nullopt;
}

ResourceRegistration::ResourceRegistration(const char* name, const unsigned char* bytes, std::size_t size)
{
    if (FindResource(name)) {
        std::fprintf(stderr, "resource %s registered twice\n", name);
        std::abort();
    }
    Table().emplace_back(name, std::string_view(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace streaming
