// Form streams compiled into the program, found by resource name ("TFORM1").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace streaming {

// The bytes registered under `name` (compared ignoring ASCII case), or nullopt.
std::optional<std::string_view> FindResource(std::string_view name);

// Registers a resource for the life of the program. The source that `formconv embed` generates
// holds one of these as a static object; that source must be compiled into the executable itself
// (add_form_resource does so), since a linker drops unreferenced objects of a static library.
// A name registered twice (ignoring case) is a build mistake: the program ends at once, before
// main, with "resource NAME registered twice" on standard error and exit status 1.
class ResourceRegistration {
public:
    ResourceRegistration(const char* name, const unsigned char* bytes, std::size_t size);
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;
};

}  // namespace streaming
