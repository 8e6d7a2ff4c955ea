#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Halcyra::Level::Balance {

/// A line chart of spreads, written as inline SVG: per band a shaded area between its low and
/// high line and a solid middle line, on axes with round ticks, grid lines, labels and a
/// legend. Only SVG the browsers all draw: no script, no fonts to fetch, no styles from outside.
class SvgChart {
public:
    struct Band {
        std::string name;                          ///< Legend text.
        std::string colour;                        ///< CSS colour of the line and, faded, of the area.
        std::vector<double> x, low, middle, high;  ///< Equal lengths.
    };
    struct Settings {
        std::string ariaLabel;  ///< What a screen reader says for the chart.
        std::string xLabel;
        std::string yLabel;
        double width = 1080;                       ///< (px)
        double height = 380;                       ///< (px)
        double xMax = 1;                           ///< The x axis runs from 0 to here.
        bool wholeY = false;                       ///< Ticks at whole numbers only (a count).
        std::function<std::string(double)> xTick;  ///< Text of an x tick.
        std::function<std::string(double)> yTick;  ///< Text of a y tick.
    };

    static std::string Draw(const Settings& settings, const std::vector<Band>& bands);
    /// A round step (1, 2 or 5 times a power of ten) that cuts `range` into about `parts`.
    static double NiceStep(double range, int parts);
    /// `text` safe inside the page's markup and its attributes (the chart's and the report's).
    static std::string Escape(const std::string& text);
};

}  // namespace Halcyra::Level::Balance
