// SPDX-License-Identifier: GPL-3.0-or-later
// A small chart of SWR against frequency in block characters, drawn under the sweep table on a
// terminal so that the shape of the curve is seen at a glance.
#pragma once

#include <string>
#include <vector>

namespace peldor::output {

// `rows` lines of at most `columns` columns: a bar per point, as many columns wide as fit when
// there are fewer points than columns, or one column holding the least SWR of a run of points
// when there are more; the SWR scale on the left (logarithmic past an SWR of 10, as the plot's),
// the first and last frequencies below.
// Needs at least one point, as many frequencies as SWRs, in frequency order.
std::string swrTextChart(const std::vector<double>& frequencyMhz, const std::vector<double>& swr,
                         int columns = 64, int rows = 8);

}  // namespace peldor::output
