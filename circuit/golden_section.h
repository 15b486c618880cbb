// SPDX-License-Identifier: GPL-3.0-or-later
// Golden-section search for the least value of a function with one minimum over [from, to],
// shared by the tuner's searches: each narrows by the golden ratio until `steps` are taken or the
// interval is under `finest`, and gives where its better point lies and the value there.
#pragma once

namespace peldor::circuit {

template <typename Value>
struct GoldenMinimum {
  double where;
  Value value;
};

// `notWorse(a, b)`: whether value a is at least as good as b (a tie keeps the inner point).
template <typename Evaluate, typename NotWorse>
auto goldenSection(double from, double to, int steps, double finest, Evaluate evaluate,
                   NotWorse notWorse) -> GoldenMinimum<decltype(evaluate(from))> {
  constexpr double kGolden = 0.6180339887498949;
  double inner = to - kGolden * (to - from);
  double outer = from + kGolden * (to - from);
  auto innerValue = evaluate(inner);
  auto outerValue = evaluate(outer);
  for (int step = 0; step < steps && to - from > finest; ++step) {
    if (notWorse(innerValue, outerValue)) {
      to = outer;
      outer = inner;
      outerValue = innerValue;
      inner = to - kGolden * (to - from);
      innerValue = evaluate(inner);
    } else {
      from = inner;
      inner = outer;
      innerValue = outerValue;
      outer = from + kGolden * (to - from);
      outerValue = evaluate(outer);
    }
  }
  if (notWorse(innerValue, outerValue)) return {inner, innerValue};
  return {outer, outerValue};
}

// For values compared by <=.
template <typename Evaluate>
GoldenMinimum<double> goldenSection(double from, double to, int steps, double finest,
                                    Evaluate evaluate) {
  return goldenSection(from, to, steps, finest, evaluate,
                       [](double a, double b) { return a <= b; });
}

}  // namespace peldor::circuit
