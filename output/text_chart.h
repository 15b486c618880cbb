// A small chart of SWR against frequency in block characters, drawn under the sweep table on a
// terminal so that the shape of the curve is seen at a glance.
#pragma once

#include <string>
#include <vector>

namespace peldor::output {

// `rows` lines of at most `columns` bars (one per point, or the least SWR of a run of points when
// there are more points than columns), the SWR scale on the left, the frequencies below.
// Needs at least one point, as many frequencies as SWRs, in frequency order.
std::string swrTextChart(const std::vector<double>& frequencyMhz, const std::vector<double>& swr,
                         int columns = 64, int rows = 8);

}  // namespace peldor::output
