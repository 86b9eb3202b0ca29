#include "game/sim/SimReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace sky::sim {

namespace {

// Takes the list by value, so the sort leaves the caller's order alone. An even count averages the
// middle two, and for int the half is dropped: {3, 4} gives 3. An empty list gives zero.
template <class T>
T median(std::vector<T> v) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : static_cast<T>((v[n / 2 - 1] + v[n / 2]) / 2);
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

TargetRow summarize(const std::string& target, int x, const std::vector<FightOutcome>& runs) {
  TargetRow r;
  r.target = target;
  r.x = x;
  r.runs = static_cast<int>(runs.size());
  std::vector<double> seconds, undecided;
  std::vector<int> damage, energy, bossLeft;
  for (const FightOutcome& o : runs) {
    r.wins += o.won ? 1 : 0;
    r.timeouts += o.timedOut ? 1 : 0;
    if (o.timedOut) {
      undecided.push_back(o.frames / 60.0);
      bossLeft.push_back(o.bossHealthLeftPercent);
    } else {
      seconds.push_back(o.frames / 60.0);
    }
    damage.push_back(o.damageTaken);
    energy.push_back(o.energySpent);
  }
  r.medianSeconds = median(seconds);
  r.undecidedSeconds = median(undecided);
  r.undecidedBossPercent = median(bossLeft);
  r.medianDamage = median(damage);
  r.medianEnergy = median(energy);
  return r;
}

std::string formatTable(const std::vector<TargetRow>& rows) {
  std::ostringstream out;
  out << " target  runs  wins   win%  median s  damage taken  energy spent  undecided  "
         "undecided s  boss left%\n";
  int runs = 0, wins = 0, undecided = 0;
  for (const TargetRow& r : rows) {
    out << pad(r.target, 7) << pad(std::to_string(r.runs), 6) << pad(std::to_string(r.wins), 6)
        << pad(fixed(100 * r.winRate(), 1), 7) << pad(fixed(r.medianSeconds, 1), 10)
        << pad(std::to_string(r.medianDamage), 14) << pad(std::to_string(r.medianEnergy), 14)
        << pad(std::to_string(r.timeouts), 11)
        << pad(r.timeouts ? fixed(r.undecidedSeconds, 1) : "-", 13)
        << pad(r.timeouts ? std::to_string(r.undecidedBossPercent) : "-", 12) << "\n";
    runs += r.runs, wins += r.wins, undecided += r.timeouts;
  }
  const int decided = runs - undecided;
  out << "  total" << pad(std::to_string(runs), 6) << pad(std::to_string(wins), 6)
      << pad(fixed(decided ? 100.0 * wins / decided : 0, 1), 7) << pad("", 38)
      << pad(std::to_string(undecided), 11) << "\n";
  return out.str();
}

std::string formatCsv(const std::vector<TargetRow>& rows) {
  std::ostringstream out;
  out << "target,runs,wins,win_rate,median_seconds,median_damage_taken,median_energy_spent,"
         "undecided,undecided_seconds,undecided_boss_left_percent\n";
  for (const TargetRow& r : rows)
    out << r.target << "," << r.runs << "," << r.wins << "," << fixed(r.winRate(), 4) << ","
        << fixed(r.medianSeconds, 2) << "," << r.medianDamage << "," << r.medianEnergy << ","
        << r.timeouts << "," << fixed(r.undecidedSeconds, 2) << "," << r.undecidedBossPercent
        << "\n";
  return out.str();
}

std::string xmlEscape(const std::string& text) {
  std::string out;
  // A single pass over the input, so the ampersand of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// A round top for an axis: 1, 2 or 5 times a power of ten, at least `v`.
double niceTop(double v) {
  if (v <= 0) return 1;
  // The power of ten at or below v: 37 gives p = 10, and 5 * 10 = 50 is the first step that
  // reaches it.
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= v) return m * p;
  return 10 * p;
}

}  // namespace

std::string svgChart(const std::string& title, const std::string& xLabel,
                     const std::vector<int>& xs, const std::vector<ChartSeries>& series,
                     const std::string& leftLabel, const std::string& rightLabel,
                     double leftTopFixed) {
  // The plot area inside a 900 x 420 picture, room left for the axes' numbers and labels.
  constexpr double kW = 900, kH = 420, kLeft = 70, kRight = 70, kTop = 50, kBottom = 60;
  const double pw = kW - kLeft - kRight, ph = kH - kTop - kBottom;
  std::ostringstream o;
  o << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << kW << R"(" height=")" << kH
    << R"(" viewBox="0 0 )" << kW << " " << kH
    << R"(" font-family="DejaVu Sans, sans-serif" font-size="12">)"
    << "\n";
  o << R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
    << "\n";
  o << R"(<text x=")" << kW / 2 << R"(" y="26" text-anchor="middle" font-size="16">)"
    << xmlEscape(title) << "</text>\n";
  const int xMin = xs.empty() ? 0 : *std::min_element(xs.begin(), xs.end());
  const int xMax = xs.empty() ? 1 : *std::max_element(xs.begin(), xs.end());
  // At least 1, so a single level does not divide by zero in px; it then lands on the left edge.
  const double span = std::max(1, xMax - xMin);
  auto px = [&](int x) { return kLeft + pw * (x - xMin) / span; };

  double leftTop = 0, rightTop = 0;
  for (const ChartSeries& s : series) {
    double& top = s.rightAxis ? rightTop : leftTop;
    for (double v : s.values) top = std::max(top, v);
  }
  leftTop = leftTopFixed > 0 ? leftTopFixed : niceTop(leftTop);
  // An axis without values gets a top of 1, which keeps the division by top further down valid.
  rightTop = niceTop(rightTop);

  // Grid and the axes' numbers: five steps up each side.
  for (int i = 0; i <= 5; ++i) {
    // SVG's y grows downward, so the steps are taken off the bottom edge: i = 0 lies at 360, i = 5
    // at 50.
    const double y = kTop + ph - ph * i / 5;
    o << R"(<line x1=")" << kLeft << R"(" x2=")" << kLeft + pw << R"(" y1=")" << y << R"(" y2=")"
      << y << R"(" stroke="#e4e4ec"/>)"
      << "\n";
    o << R"(<text x=")" << kLeft - 8 << R"(" y=")" << y + 4 << R"(" text-anchor="end">)"
      << fixed(leftTop * i / 5, leftTop < 5 ? 1 : 0) << "</text>\n";
    o << R"(<text x=")" << kLeft + pw + 8 << R"(" y=")" << y + 4 << R"(">)"
      << fixed(rightTop * i / 5, rightTop < 5 ? 1 : 0) << "</text>\n";
  }
  // Ticks along the level axis: about ten.
  const int step = std::max(1, static_cast<int>(niceTop(span / 10)));
  // Starts on a multiple of step to keep the labels round: from level 1 it begins at 0, skips that
  // and writes 5, 10 and so on to 30.
  for (int x = (xMin / step) * step; x <= xMax; x += step) {
    if (x < xMin) continue;
    o << R"(<text x=")" << px(x) << R"(" y=")" << kTop + ph + 18 << R"(" text-anchor="middle">)"
      << x << "</text>\n";
  }
  o << R"(<rect x=")" << kLeft << R"(" y=")" << kTop << R"(" width=")" << pw << R"(" height=")"
    << ph << R"(" fill="none" stroke="#555"/>)"
    << "\n";
  o << R"(<text x=")" << kLeft + pw / 2 << R"(" y=")" << kH - 14 << R"(" text-anchor="middle">)"
    << xmlEscape(xLabel) << "</text>\n";
  o << R"(<text transform="translate(18 )" << kTop + ph / 2
    << ") rotate(-90)\" text-anchor=\"middle\">" << xmlEscape(leftLabel) << "</text>\n";
  o << R"(<text transform="translate()" << kW - 16 << " " << kTop + ph / 2
    << ") rotate(90)\" text-anchor=\"middle\">" << xmlEscape(rightLabel) << "</text>\n";

  // The series, each a line (a lone point is drawn as a dot), with its name in the legend.
  double legendX = kLeft;
  for (const ChartSeries& s : series) {
    const double top = s.rightAxis ? rightTop : leftTop;
    std::ostringstream pts;
    // Stops at the shorter list, so a series with too few or too many values is not read past its
    // end.
    const std::size_t n = std::min(s.values.size(), xs.size());
    for (std::size_t i = 0; i < n; ++i)
      pts << (i ? " " : "") << fixed(px(xs[i]), 1) << ","
          << fixed(kTop + ph - ph * std::clamp(s.values[i] / top, 0.0, 1.0), 1);
    // A polyline of one point draws nothing, so the "x,y" text is split at its comma into the
    // circle's centre.
    if (n == 1)
      o << R"(<circle r="3" cx=")" << pts.str().substr(0, pts.str().find(',')) << R"(" cy=")"
        << pts.str().substr(pts.str().find(',') + 1) << R"(" fill=")" << s.colour << R"("/>)"
        << "\n";
    else
      o << R"(<polyline fill="none" stroke-width="1.6" stroke=")" << s.colour << R"(" points=")"
        << pts.str() << R"("/>)"
        << "\n";
    o << R"(<rect x=")" << legendX << R"(" y="36" width="14" height="4" fill=")" << s.colour
      << R"("/>)"
      << "\n";
    o << R"(<text x=")" << legendX + 20 << R"(" y="42">)" << xmlEscape(s.name) << "</text>\n";
    // The name's width is estimated at 7.5 per char: "win rate (%)" has 12, so the next entry
    // starts 120 further right.
    legendX += 30 + 7.5 * static_cast<double>(s.name.size());
  }
  o << "</svg>\n";
  return o.str();
}

// The points are joined in row order, so the rows should come sorted by x. The left axis is fixed
// at 100 to keep win rates comparable between charts, while the length axis fits its values.
std::string svgDifficulty(const std::string& title, const std::vector<TargetRow>& rows) {
  std::vector<int> xs;
  ChartSeries win{"win rate (%)", "#2a9d4a", {}, false};
  ChartSeries length{"median fight length (s)", "#d2542a", {}, true};
  for (const TargetRow& r : rows) {
    xs.push_back(r.x);
    win.values.push_back(100 * r.winRate());
    length.values.push_back(r.medianSeconds);
  }
  return svgChart(title, "level", xs, {win, length}, "win rate (%)", "median fight length (s)",
                  100);
}

}  // namespace sky::sim
