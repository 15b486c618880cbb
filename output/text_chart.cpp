// SPDX-License-Identifier: GPL-3.0-or-later
// The block-character SWR chart. Each bar rises in eighths of a row; the scale is the SVG plot's
// SWR axis, which grows past 10 to the largest finite SWR, so that both say the same; a point
// with no finite SWR stands full.
#include "output/text_chart.h"

#include <algorithm>
#include <cmath>

#include "output/number_text.h"
#include "output/plot_axis.h"

namespace peldor::output {

namespace {

constexpr const char* kEighths[] = {" ",      "\u2581", "\u2582", "\u2583", "\u2584",
                                    "\u2585", "\u2586", "\u2587", "\u2588"};
constexpr std::size_t kScaleWidth = 7;

std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string swrTextChart(const std::vector<double>& frequencyMhz, const std::vector<double>& swr,
                         int columns, int rows) {
  const std::size_t n = swr.size();
  const std::size_t width = static_cast<std::size_t>(columns);
  // Few points are drawn a few columns each, so that a short sweep is not a sliver.
  const std::size_t barWidth = n < width ? width / n : 1;
  const std::size_t bars = std::min(n, width);
  double most = 1.0;
  for (const double value : swr) {
    if (std::isfinite(value)) most = std::max(most, value);
  }
  const PlotAxis axis = swrAxisToFit(most);
  const int levels = rows * 8;

  std::vector<int> heights(bars);
  for (std::size_t c = 0; c < bars; ++c) {
    const auto first = swr.begin() + static_cast<std::ptrdiff_t>(c * n / bars);
    const auto last = swr.begin() + static_cast<std::ptrdiff_t>((c + 1) * n / bars);
    const double least = *std::min_element(first, last);
    const double share = std::isfinite(least) ? axis.fraction(least) : 1.0;
    heights[c] = std::clamp(static_cast<int>(std::ceil(share * levels)), 1, levels);
  }

  std::string chart = padLeft("SWR", kScaleWidth) + (axis.logarithmic ? " (log scale)\n" : "\n");
  for (int row = 0; row < rows; ++row) {
    std::string scale;
    if (row == 0) scale = axis.label(axis.high);
    if (row == rows - 1) scale = axis.label(axis.low);
    chart += padLeft(scale, kScaleWidth) + (scale.empty() ? " \u2502" : " \u2524");
    const int floorLevel = (rows - 1 - row) * 8;
    for (const int height : heights) {
      for (std::size_t k = 0; k < barWidth; ++k)
        chart += kEighths[std::clamp(height - floorLevel, 0, 8)];
    }
    chart += '\n';
  }
  chart += std::string(kScaleWidth + 1, ' ') + "\u2514";
  const std::size_t drawn = bars * barWidth;
  for (std::size_t c = 0; c < drawn; ++c) chart += "\u2500";
  chart += '\n';

  // The first frequency under the first bar, the last one ending under the last bar.
  const std::string from = compactText(frequencyMhz.front(), 6);
  const std::string to = compactText(frequencyMhz.back(), 6);
  const std::size_t gap = drawn > from.size() + to.size() ? drawn - from.size() - to.size() : 1;
  chart += std::string(kScaleWidth + 2, ' ') + from;
  if (bars > 1) chart += std::string(gap, ' ') + to;
  chart += " MHz\n";
  return chart;
}

}  // namespace peldor::output
