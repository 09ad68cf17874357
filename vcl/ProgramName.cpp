// The program's identity, as its registration gave it.
#include "vcl/ProgramName.h"

#include <utility>

// A function's own object: a registration runs before main, in any order with other objects.
static TProgramIdentity& RegisteredIdentity()
{
    static TProgramIdentity identity;
    return identity;
}

TProgramRegistration::TProgramRegistration(TProgramIdentity identity)
{
    RegisteredIdentity() = std::move(identity);
}

const TProgramIdentity& ProgramIdentity()
{
    return RegisteredIdentity();
}
