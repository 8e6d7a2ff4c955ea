/*
 * Turns spreads of numbers into one SVG string, written from back to front because later elements
 * paint over earlier ones: grid and ticks, areas, middle lines, axes, legend. Draw first settles
 * the tick steps and the top of the y axis from the data. Two lambdas then map data to pixels, and
 * the grid, ticks and bands are placed through them, so they share one scale. Labels, tick texts
 * and names pass through Escape on their way into the markup. Nothing is kept between calls.
 */
#include "level/balance/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Halcyra::Level::Balance {
namespace {

// Margins around the plot in pixels, with room for the tick texts, axis labels and legend. The
// default 1080 by 380 chart leaves a plot of 980 by 280.
constexpr double kLeft = 76, kRight = 24, kTop = 44, kBottom = 56;
constexpr const char* kInk = "#1f294d";
constexpr const char* kGrid = "#e3e8f2";
constexpr const char* kMuted = "#6b7590";

// One decimal is finer than a pixel, and the text is the same on every machine.
std::string Px(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string Plain(double v) {
    char text[32];
    // %g drops trailing zeros, so 20 gives "20" and 0.5 gives "0.5"; from a million on it turns to
    // exponents, "1e+06".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

double SvgChart::NiceStep(double range, int parts) {
    // Written as a negation so that NaN is caught too; the logarithm below needs a positive
    // number.
    if (!(range > 0) || parts < 1) return 1;
    const double raw = range / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The raw step is rounded up, so the range is cut into `parts` or fewer: 230 in 5 is 46, its
    // power is 10, and the first multiple to reach 46 is 50. The tiny slack keeps a raw step that
    // rounding left just above a round number from jumping to the next one.
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power * (1 + 1e-9)) return m * power;
    return 10 * power;
}

std::string SvgChart::Draw(const Settings& s, const std::vector<Band>& bands) {
    // Only the high lines set the scale, so a low or middle value above them would be flattened at
    // the top edge. Starting from 0 keeps the axis at zero when there are no bands.
    double yMax = 0;
    for (const Band& b : bands)
        for (const double v : b.high) yMax = std::max(yMax, v);
    double yStep = NiceStep(yMax > 0 ? yMax : 1, 5);
    // A small count can give a step of 0.2, which rounds to 0 and would never advance the tick
    // loop; hence the floor of 1.
    if (s.wholeY) yStep = std::max(1.0, std::round(yStep));
    // The axis ends on a tick: a maximum of 37 with step 10 gives 40. The subtraction keeps a
    // maximum that lies on a tick from gaining an empty step, and the outer max leaves one step
    // when all is zero, so Y never divides by zero.
    const double yTop = std::max(yStep, std::ceil(yMax / yStep - 1e-9) * yStep);
    // Unlike y, the x axis ends at xMax itself, so the last tick may fall short: 18 gets step 5
    // and ticks at 0, 5, 10 and 15.
    const double xStep = NiceStep(s.xMax, 8);
    const double plotW = s.width - kLeft - kRight, plotH = s.height - kTop - kBottom;
    // Values outside the axes are held at the plot's edge. SVG's y grows downwards, hence the flip
    // in Y: at the default height with a top of 40, the value 10 lands at 44 + 280 * 0.75 = 254.
    auto X = [&](double x) { return kLeft + plotW * std::clamp(x / s.xMax, 0.0, 1.0); };
    auto Y = [&](double y) { return kTop + plotH * (1 - std::clamp(y / yTop, 0.0, 1.0)); };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << Px(s.width) << ' ' << Px(s.height)
        << "\" width=\"100%\" role=\"img\" aria-label=\"" << Escape(s.ariaLabel)
        << "\" font-family=\"system-ui, -apple-system, 'Segoe UI', Roboto, Helvetica, Arial, sans-serif\">\n";
    // Grid and ticks.
    for (double y = 0; y <= yTop + yStep * 1e-6; y += yStep) {
        svg << "<line x1=\"" << Px(kLeft) << "\" y1=\"" << Px(Y(y)) << "\" x2=\"" << Px(kLeft + plotW)
            << "\" y2=\"" << Px(Y(y)) << "\" stroke=\"" << kGrid << "\"/>\n"
            << "<text x=\"" << Px(kLeft - 8) << "\" y=\"" << Px(Y(y) + 4)
            << "\" text-anchor=\"end\" font-size=\"12\" fill=\"" << kMuted << "\">"
            << Escape(s.yTick ? s.yTick(y) : Plain(y)) << "</text>\n";
    }
    // The slack in the bound lets the last tick through when repeated adding has drifted slightly
    // past the end.
    for (double x = 0; x <= s.xMax + xStep * 1e-6; x += xStep) {
        svg << "<line x1=\"" << Px(X(x)) << "\" y1=\"" << Px(kTop + plotH) << "\" x2=\"" << Px(X(x))
            << "\" y2=\"" << Px(kTop + plotH + 5) << "\" stroke=\"" << kMuted << "\"/>\n"
            << "<text x=\"" << Px(X(x)) << "\" y=\"" << Px(kTop + plotH + 20)
            << "\" text-anchor=\"middle\" font-size=\"12\" fill=\"" << kMuted << "\">"
            << Escape(s.xTick ? s.xTick(x) : Plain(x)) << "</text>\n";
    }
    // Bands under lines, so that no area hides another band's median.
    for (const Band& b : bands) {
        if (b.x.empty()) continue;
        svg << "<polygon fill=\"" << b.colour << "\" fill-opacity=\"0.16\" stroke=\"" << b.colour
            << "\" stroke-opacity=\"0.35\" stroke-width=\"1\" points=\"";
        // The outline runs along the high line to the right and back along the low line, so it
        // never doubles across itself: for three points h0 h1 h2 l2 l1 l0. The polygon closes
        // itself. The index comes from x, so the other vectors must be at least as long.
        for (std::size_t i = 0; i < b.x.size(); ++i) svg << Px(X(b.x[i])) << ',' << Px(Y(b.high[i])) << ' ';
        // Tests before it decrements, because an unsigned index cannot go below zero.
        for (std::size_t i = b.x.size(); i-- > 0;) svg << Px(X(b.x[i])) << ',' << Px(Y(b.low[i])) << ' ';
        svg << "\"/>\n";
    }
    for (const Band& b : bands) {
        if (b.x.empty()) continue;
        svg << "<polyline fill=\"none\" stroke=\"" << b.colour
            << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" points=\"";
        for (std::size_t i = 0; i < b.x.size(); ++i) svg << Px(X(b.x[i])) << ',' << Px(Y(b.middle[i])) << ' ';
        svg << "\"/>\n";
    }
    // Axes and their labels.
    svg << "<line x1=\"" << Px(kLeft) << "\" y1=\"" << Px(kTop) << "\" x2=\"" << Px(kLeft) << "\" y2=\""
        << Px(kTop + plotH) << "\" stroke=\"" << kInk << "\"/>\n"
        << "<line x1=\"" << Px(kLeft) << "\" y1=\"" << Px(kTop + plotH) << "\" x2=\"" << Px(kLeft + plotW)
        << "\" y2=\"" << Px(kTop + plotH) << "\" stroke=\"" << kInk << "\"/>\n"
        << "<text x=\"" << Px(kLeft + plotW / 2) << "\" y=\"" << Px(s.height - 12)
        << "\" text-anchor=\"middle\" font-size=\"13\" fill=\"" << kInk << "\">" << Escape(s.xLabel)
        << "</text>\n"
        << "<text x=\"" << Px(kLeft) << "\" y=\"" << Px(kTop - 20)
        << "\" font-size=\"13\" font-weight=\"600\" fill=\"" << kInk << "\">" << Escape(s.yLabel)
        << "</text>\n";
    // Legend, right-aligned above the plot: per band a swatch of the area with the line on it.
    double legendX = kLeft + plotW;
    // Placed from the right edge inwards, last band first, so that the legend reads in the bands'
    // order from left to right.
    for (std::size_t i = bands.size(); i-- > 0;) {
        const Band& b = bands[i];
        // No font can be measured here, so the width is estimated from the byte count. A name of 6
        // letters takes 45, plus 34 for the swatch and gaps: in the default chart it starts at
        // 1056 - 79 = 977.
        const double textWidth = 7.5 * static_cast<double>(b.name.size());
        legendX -= textWidth + 34;
        svg << "<rect x=\"" << Px(legendX) << "\" y=\"" << Px(kTop - 32)
            << "\" width=\"22\" height=\"14\" rx=\"3\" fill=\"" << b.colour << "\" fill-opacity=\"0.16\"/>\n"
            << "<line x1=\"" << Px(legendX) << "\" y1=\"" << Px(kTop - 25) << "\" x2=\"" << Px(legendX + 22)
            << "\" y2=\"" << Px(kTop - 25) << "\" stroke=\"" << b.colour << "\" stroke-width=\"2.5\"/>\n"
            << "<text x=\"" << Px(legendX + 28) << "\" y=\"" << Px(kTop - 21)
            << "\" font-size=\"12.5\" fill=\"" << kInk << "\">" << Escape(b.name) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// Goes through the input once, so the ampersands it writes are not escaped again; text that is
// already escaped would be, "&amp;" becoming "&amp;amp;". Single quotes pass unchanged, so
// attributes that take the result must use double quotes, as Draw's do.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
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

}  // namespace Halcyra::Level::Balance
