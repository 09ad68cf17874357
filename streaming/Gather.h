// Gathering the lists of a tree that is read one element at a time.
#pragma once

#include "streaming/Rules.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace streaming {

// One gathering list a nesting depth, kept for the whole read so that its room is reused; what
// is gathered moves into a vector of its exact size. So a list of the tree costs one allocation
// and holds no spare room, where growing it in place would regrow it through 1, 2, 4, ...
template <class Element>
class Gatherer {
public:
    // The list for `depth`. All are made up front, so a reference to one stays valid while
    // deeper ones are used.
    std::vector<Element>& At(int depth)
    {
        if (lists_.empty())
            lists_.resize(MaxDepth + 2);
        return lists_[static_cast<std::size_t>(depth)];
    }

    // The gathered elements in a vector of their exact size; `gathered` is left empty.
    static std::vector<Element> TakeExact(std::vector<Element>& gathered)
    {
        std::vector<Element> exact(std::make_move_iterator(gathered.begin()), std::make_move_iterator(gathered.end()));
        gathered.clear();
        return exact;
    }

private:
    std::vector<std::vector<Element>> lists_;
};

}  // namespace streaming
