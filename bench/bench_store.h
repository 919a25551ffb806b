// Delete in the graphic store at several store sizes.
#pragma once

#include <vector>

namespace tavolin::bench {

// Deletes the first graphic of stores of 1,000, 2,000 and 4,000 graphics (and
// of 4,000 under a damaged count of 16,383) in `reps` paired runs, prints the
// median time of each relative to the smallest store, and returns the ratio
// 4,000 / 1,000 of each run: 4 when Delete is linear in the store's size.
std::vector<double> storeDeleteRatios(int reps);

} // namespace tavolin::bench
