// SPDX-License-Identifier: GPL-3.0-or-later
// The least worst-case fit is a linear programme in (k1, k2, h): minimise h subject to
// |k1 a_i + k2 b_i - 1| <= h, a_i = sqrt(f_i) / A_i, b_i = f_i / A_i. Its optimum lies on a vertex:
// three points at +-h, or two with k1 or k2 held at zero, or an exact fit through two points.
// A data sheet gives a handful of points, so every vertex is tried.
#include "circuit/line_loss_fit.h"

#include <cmath>
#include <limits>
#include <vector>

namespace peldor::circuit {

namespace {

struct Row {
  double a;  // sqrt(f) / A
  double b;  // f / A
};

double worstError(const std::vector<Row>& rows, double k1, double k2) {
  double worst = 0;
  for (const Row& r : rows) worst = std::max(worst, std::abs(k1 * r.a + k2 * r.b - 1));
  return worst;
}

// Solves the 3 x 3 system by Cramer's rule; false when it is singular.
bool solve3(const double m[3][3], const double rhs[3], double x[3]) {
  const auto det = [](const double(&c)[3][3]) {
    return c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
           c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
           c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0]);
  };
  double full[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) full[i][j] = m[i][j];
  const double d = det(full);
  if (std::abs(d) < 1e-300) return false;
  for (int column = 0; column < 3; ++column) {
    double replaced[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) replaced[i][j] = j == column ? rhs[i] : m[i][j];
    x[column] = det(replaced) / d;
  }
  return true;
}

class BestFit {
 public:
  explicit BestFit(const std::vector<Row>& rows) : rows_(rows) {}

  void consider(double k1, double k2) {
    if (!(k1 >= 0) || !(k2 >= 0) || !std::isfinite(k1) || !std::isfinite(k2)) return;
    const double error = worstError(rows_, k1, k2);
    if (error < best_.worstRelativeError) best_ = {k1, k2, error};
  }

  LossFit result() const { return best_; }

 private:
  const std::vector<Row>& rows_;
  LossFit best_{0, 0, std::numeric_limits<double>::infinity()};
};

}  // namespace

LossFit fitLoss(std::span<const LossPoint> points) {
  std::vector<Row> rows;
  for (const LossPoint& p : points)
    rows.push_back({std::sqrt(p.frequencyMhz) / p.dbPer100m, p.frequencyMhz / p.dbPer100m});
  BestFit best(rows);
  const std::size_t n = rows.size();
  if (n == 1) {
    best.consider(1 / rows[0].a, 0);
    return best.result();
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const Row& p = rows[i];
      const Row& q = rows[j];
      // Through both points exactly.
      const double det = p.a * q.b - p.b * q.a;
      if (std::abs(det) > 0) best.consider((q.b - p.b) / det, (p.a - q.a) / det);
      // One term alone, the two points at +h and -h.
      best.consider(2 / (p.a + q.a), 0);
      best.consider(0, 2 / (p.b + q.b));
      for (std::size_t k = j + 1; k < n; ++k) {
        const Row* three[3] = {&rows[i], &rows[j], &rows[k]};
        for (int signs = 0; signs < 8; ++signs) {
          double m[3][3];
          double rhs[3] = {1, 1, 1};
          for (int r = 0; r < 3; ++r) {
            m[r][0] = three[r]->a;
            m[r][1] = three[r]->b;
            m[r][2] = (signs >> r) & 1 ? 1.0 : -1.0;  // k1 a + k2 b - 1 = -+h
          }
          double x[3];
          if (solve3(m, rhs, x)) best.consider(x[0], x[1]);
        }
      }
    }
    best.consider(1 / rows[i].a, 0);
  }
  return best.result();
}

}  // namespace peldor::circuit
