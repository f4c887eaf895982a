/*
 * Turns the CSV files of a balance run into a Markdown table and two PNG charts, all in the same
 * folder. `ReadSeries` loads the rows once into memory, and both the table and the charts work
 * from that list, in its order. With no usable rows nothing is written. A file that cannot be
 * written throws, and those finished before it stay on disk.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Simulate.h"

namespace {

// One CSV row without its coin column, which is parsed but not kept.
struct Sample {
    double seconds = 0, income = 0;
    int unitLevel = 0, playerLevel = 0;
};

// The rows of one model in file order. `ReadSeries` passes on only series with at least one
// sample; `WriteSummary` depends on that when it calls `back()`.
struct Series {
    std::string model;
    std::vector<Sample> samples;
};

// These names are the CSV file stems, the row titles and the legend texts, and their order is the
// order of all three. A new name also needs a branch in `ModelColour`, or it shares the last
// colour.
constexpr const char* Models[] = {"active", "casual", "idle"};
/// A log chart leaves out values below a hundredth: the game counts an income under 0.01 a
/// second as none, and the rounding left after every runner is called back would stretch the
/// axis down by decades.
constexpr double LeastLogValue = 0.01;
// Header, separator and rows of the summary loop over these two arrays in the same order, which
// keeps the columns aligned.
constexpr int UnitMarks[] = {5, 8, 10, 15, 20, 25, 30, 35, 40};
constexpr int PlayerMarks[] = {5, 10, 20, 30, 50};

std::vector<Series> ReadSeries(const std::string& folder) {
    std::vector<Series> all;
    for (const char* model : Models) {
        std::ifstream in(std::filesystem::path(folder) / (std::string(model) + ".csv"));
        if (!in) {
            // A model without a file is left out, so a run of one model still gets its report.
            continue;
        }
        Series series{model, {}};
        std::string line;
        // The first line is the column header and is dropped unparsed.
        std::getline(in, line);
        while (std::getline(in, line)) {
            Sample s;
            double coins = 0;
            // A row counts only when all five leading fields convert, so a blank or cut-off line
            // is skipped; further columns are ignored.
            if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%d,%d", &s.seconds, &coins, &s.income,
                            &s.unitLevel, &s.playerLevel) == 5) {
                series.samples.push_back(s);
            }
        }
        if (!series.samples.empty()) {
            all.push_back(std::move(series));
        }
    }
    return all;
}

// Picks the unit by size: 90 s gives "1.5 min", 5400 s gives "1.5 h", and from exactly two days on
// it is days, "2.0 d".
std::string Span(double seconds) {
    char text[32];
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%.1f min", seconds / 60);
    } else if (seconds < 2 * 86400) {
        std::snprintf(text, sizeof text, "%.1f h", seconds / 3600);
    } else {
        std::snprintf(text, sizeof text, "%.1f d", seconds / 86400);
    }
    return text;
}

/// The first time the series reaches a level, or "—" when it never does.
template <typename Field>
std::string FirstAt(const Series& series, int level, Field field) {
    for (const Sample& s : series.samples) {
        // At least, not equal: a jump from level 9 to 11 between two samples also counts as
        // reaching 10. The answer is the time of the first such row, so it is only as fine as the
        // sampling.
        if (s.*field >= level) {
            return Span(s.seconds);
        }
    }
    return "—";
}

void WriteSummary(const std::vector<Series>& all, const std::string& folder) {
    const auto path = std::filesystem::path(folder) / "summary.md";
    std::ofstream out(path);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    out << "# Balance: game time to each level\n\n| model | span |";
    for (int mark : UnitMarks) {
        out << " unit " << mark << " |";
    }
    for (int mark : PlayerMarks) {
        out << " player " << mark << " |";
    }
    out << "\n|---|---|";
    // The two cells above cover model and span; this adds one for each mark.
    for (std::size_t i = 0; i < std::size(UnitMarks) + std::size(PlayerMarks); ++i) {
        out << "---|";
    }
    out << '\n';
    for (const Series& series : all) {
        out << "| " << series.model << " | " << Span(series.samples.back().seconds) << " |";
        for (int mark : UnitMarks) {
            out << ' ' << FirstAt(series, mark, &Sample::unitLevel) << " |";
        }
        for (int mark : PlayerMarks) {
            out << ' ' << FirstAt(series, mark, &Sample::playerLevel) << " |";
        }
        out << '\n';
    }
}

/// One colour per model, the same in every chart.
void ModelColour(cairo_t* cr, const std::string& model) {
    if (model == "active") {
        cairo_set_source_rgb(cr, 0.85, 0.33, 0.10);
    } else if (model == "casual") {
        cairo_set_source_rgb(cr, 0.10, 0.45, 0.80);
    } else {
        cairo_set_source_rgb(cr, 0.20, 0.60, 0.25);
    }
}

struct Panel {
    double x, y, w, h;
};

/// Draws one chart into the panel: the value of each sample over game time, linear or log10.
template <typename Value>
void DrawChart(cairo_t* cr, Panel p, const std::vector<Series>& all, const std::string& title,
               Value value, bool logScale) {
    // A linear axis always includes 0 to 1. A log axis starts inside out, so the first plotted
    // value sets both ends. `tMax` starts at 1 to keep `X` from dividing by zero.
    double tMax = 1, vMin = logScale ? 1e300 : 0, vMax = logScale ? -1e300 : 1;
    for (const Series& s : all) {
        for (const Sample& sample : s.samples) {
            tMax = std::max(tMax, sample.seconds);
            double v = value(sample);
            if (logScale) {
                if (v < LeastLogValue) {
                    continue;
                }
                v = std::log10(v);
                // The log axis is widened to whole decades: an income of 250 has the logarithm
                // 2.4, so the axis runs from 1e2 to 1e3.
                vMin = std::min(vMin, std::floor(v));
            }
            vMax = std::max(vMax, logScale ? std::ceil(v) : v);
        }
    }
    // Still inside out means no value was large enough to plot; the empty chart gets one decade.
    if (logScale && vMin > vMax) {
        vMin = 0;
        vMax = 1;
    }
    // If all values are the same exact power of ten, such as 100, floor and ceiling meet at 2, and
    // `Y` would divide by zero.
    if (vMax <= vMin) {
        vMax = vMin + 1;
    }
    const bool days = tMax > 2 * 86400;
    const double unit = days ? 86400 : 3600;
    const double left = p.x + 60, right = p.x + p.w - 20, top = p.y + 40, bottom = p.y + p.h - 40;
    auto X = [&](double t) { return left + (right - left) * t / tMax; };
    // Cairo's y grows downwards, so larger values are subtracted from the bottom edge.
    auto Y = [&](double v) { return bottom - (bottom - top) * (v - vMin) / (vMax - vMin); };

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, left, p.y + 24);
    cairo_show_text(cr, title.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);

    // Grid and axis labels.
    cairo_set_line_width(cr, 1);
    const int xTicks = std::max(1, int(std::ceil(tMax / unit)));
    // Integer division thins the labels: 20 hours keep a step of 1, 30 hours get a step of 2.
    const int xStep = std::max(1, xTicks / 12);
    for (int i = 0; i <= xTicks; i += xStep) {
        const double x = X(i * unit);
        // The tick count is rounded up, so the last one can lie past the data: at 5.5 hours the
        // tick for 6 falls outside the frame.
        if (x > right + 0.5) {
            break;
        }
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_move_to(cr, x - 8, bottom + 16);
        cairo_show_text(cr, (std::to_string(i) + (days ? "d" : "h")).c_str());
    }
    const double range = vMax - vMin;
    // Linear steps are multiples of five: a range of 40 gives 5, a range of 42 gives 10. Log steps
    // are whole decades, which keeps the exponents in the labels exact.
    const double yStep = logScale ? std::max(1.0, std::ceil(range / 8))
                                  : std::max(1.0, std::ceil(range / 8 / 5) * 5);
    // The small allowance keeps the top grid line if adding up the steps rounds slightly above
    // `vMax`.
    for (double v = vMin; v <= vMax + 1e-9; v += yStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, left, Y(v));
        cairo_line_to(cr, right, Y(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char text[24];
        if (logScale) {
            std::snprintf(text, sizeof text, "1e%d", int(v));
        } else {
            std::snprintf(text, sizeof text, "%d", int(v));
        }
        cairo_move_to(cr, p.x + 8, Y(v) + 4);
        cairo_show_text(cr, text);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);

    // One line per model, and its name in the legend.
    cairo_set_line_width(cr, 2);
    // The legend sits in the title row, clear of the lines.
    double legendX = right - 90.0 * double(all.size());
    for (const Series& s : all) {
        ModelColour(cr, s.model);
        bool started = false;
        for (const Sample& sample : s.samples) {
            double v = value(sample);
            if (logScale) {
                if (v < LeastLogValue) {
                    // A skipped sample does not break the line: the next plotted one is joined
                    // straight to the last one before the gap.
                    continue;
                }
                v = std::log10(v);
            }
            if (!started) {
                cairo_move_to(cr, X(sample.seconds), Y(v));
                started = true;
            } else {
                cairo_line_to(cr, X(sample.seconds), Y(v));
            }
        }
        // Stroking also clears the path, so the next model's line starts afresh.
        cairo_stroke(cr);
        cairo_rectangle(cr, legendX, p.y + 15, 14, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, legendX + 20, p.y + 24);
        cairo_show_text(cr, s.model.c_str());
        legendX += 90;
    }
}

// Runs `draw` on a white canvas of `w` by `h` pixels and saves it.
template <typename Draw>
void WritePng(const std::filesystem::path& path, int w, int h, Draw draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    // Released before the status is tested, so a failed write leaks neither the surface nor the
    // context.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

void WriteBalanceReport(const std::string& outDir) {
    const std::vector<Series> all = ReadSeries(outDir);
    if (all.empty()) {
        return;
    }
    WriteSummary(all, outDir);
    const std::filesystem::path folder(outDir);
    // Two charts share this image, each 400 pixels high, the second shifted down by its panel's
    // `y`.
    WritePng(folder / "balance-levels.png", 1000, 800, [&](cairo_t* cr) {
        DrawChart(cr, {0, 0, 1000, 400}, all, "Highest dog level over game time",
                  [](const Sample& s) { return double(s.unitLevel); }, false);
        DrawChart(cr, {0, 400, 1000, 400}, all, "Player level over game time",
                  [](const Sample& s) { return double(s.playerLevel); }, false);
    });
    WritePng(folder / "balance-income.png", 1000, 400, [&](cairo_t* cr) {
        DrawChart(cr, {0, 0, 1000, 400}, all, "Income per second (log scale)",
                  [](const Sample& s) { return s.income; }, true);
    });
}
