// Compiled, not run, by the tests streaming.part_stays_in_its_form: without KEEP_A_PART it
// reaches a child through its Form and compiles; with it, it copies the child out of the tree,
// which would outlive the Form's storage, and must not compile.
#include "streaming/TextParser.h"

#include <optional>

int main()
{
    std::optional<streaming::Form> form = streaming::ParseText("object F: TF\n object E: TEdit\n end\nend\n").value();
#ifdef KEEP_A_PART
    auto child = form->children[0];
#else
    const auto& child = form->children[0];
#endif
    const int length = static_cast<int>(child.name.size());
    form.reset();
    return length;
}
