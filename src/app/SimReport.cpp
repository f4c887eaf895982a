// The balance report: game time to each level, the bands a variant is held to, and the charts.
#include "app/SimReport.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/SimPlayers.h"

namespace fs = std::filesystem;

namespace {

// Times in the report are seconds of game time: 25 * Minute is 1500, 2 * Day is 172800.
constexpr double Minute = 60, Hour = 3600, Day = 86400;
// WriteSummary builds the header, the separator and each row's cells from this list, so a level
// added here shows up in all three.
constexpr int UnitMarks[] = {5, 8, 10, 15, 20, 25, 30, 35, 40};
/// A log chart leaves out values below a hundredth: the game counts an income under 0.01 a
/// second as none.
constexpr double LeastLogValue = 0.01;

// The unit changes at one hour and at two days: 1500 s gives "25.0 min", 90000 s "25.0 h" and
// 172800 s "2.0 d". A negative time is FirstAt's "never" and becomes a dash.
std::string Span(double seconds) {
    char text[32];
    if (seconds < 0) {
        return "—";
    }
    if (seconds < Hour) {
        std::snprintf(text, sizeof text, "%.1f min", seconds / Minute);
    } else if (seconds < 2 * Day) {
        std::snprintf(text, sizeof text, "%.1f h", seconds / Hour);
    } else {
        std::snprintf(text, sizeof text, "%.1f d", seconds / Day);
    }
    return text;
}

/// The first time the series shows dog level `level`, or -1 when it never does.
double FirstAt(const std::vector<SimSample>& samples, int level) {
    // At or above counts as reached: a run whose samples go from dog 7 straight to dog 9 gets the
    // same time for both 8 and 9. The samples must be in time order for the first match to be the
    // earliest.
    for (const SimSample& s : samples) {
        if (s.unitLevel >= level) {
            return s.seconds;
        }
    }
    return -1;
}

/// The last sample at or before `t` (the first one when none is).
const SimSample& At(const std::vector<SimSample>& samples, double t) {
    // Needs at least one sample. With samples at 0, 60 and 120 s, t = 90 gives the one at 60 and t
    // = 500 the one at 120, so a run shorter than t is judged on its end. The result refers into
    // the caller's vector.
    const SimSample* found = &samples.front();
    for (const SimSample& s : samples) {
        if (s.seconds > t) {
            break;
        }
        found = &s;
    }
    return *found;
}

// One row of the bands table. For a band that compares several runs, model is just a label, such
// as "order".
struct Band {
    std::string model, aim, measured;
    // Also empty when a run ended too early to tell. Verdict then prints a dash and the tally
    // passes over the band.
    std::optional<bool> met;  // nothing: the models it needs were not played
};

using RunsByModel = std::map<std::string, const SimRun*>;

/// The bands the game is balanced to, for one variant and seed.
std::vector<Band> Bands(const RunsByModel& runs) {
    auto run = [&](const char* model) -> const std::vector<SimSample>* {
        auto it = runs.find(model);
        return it == runs.end() ? nullptr : &it->second->samples;
    };
    // Each run is judged over its own span.
    double span = 0;
    std::vector<Band> bands;
    // Adds a band of the kind "reaches this level between these times". Both ends bind: dog 20 at
    // day 5 misses a band of 7 to 21 days just as day 22 does.
    auto within = [&](const char* model, int level, double from, double to, std::string aim) {
        Band band{model, std::move(aim), "not played", std::nullopt};
        if (const auto* s = run(model)) {
            span = s->back().seconds;
            const double t = FirstAt(*s, level);
            band.measured = t < 0 ? "not in " + Span(span) : Span(t);
            if (t >= 0) {
                band.met = t >= from && t <= to;
            } else if (span >= to) {
                // The deadline passed within the run and the level never came. In a shorter run it
                // could still come in time, so met stays empty: no dog 20 after 10 days says
                // nothing yet about a limit of 21.
                band.met = false;
            }
        }
        bands.push_back(band);
    };
    within("dedicated", 8, 0, 25 * Minute, "dog 8 within its first session (25 min)");
    within("dedicated", 20, 2 * Day, 5 * Day, "dog 20 in 2–5 days");
    within("dedicated", 40, 35 * Day, 63 * Day, "dog 40 in 5–9 weeks");
    within("regular", 20, 7 * Day, 21 * Day, "dog 20 in 1–3 weeks");
    within("casual", 20, 14 * Day, 28 * Day, "dog 20 in 2–4 weeks");

    {
        Band band{"idle", "a new dog level at least every 3 days through day 21", "not played",
                  std::nullopt};
        if (const auto* s = run("idle")) {
            span = s->back().seconds;
            // A run shorter than 21 days is judged up to its own end.
            const double through = std::min(21 * Day, span);
            double last = 0, worst = 0, worstAt = 0;
            int level = s->front().unitLevel;
            for (const SimSample& sample : *s) {
                if (sample.seconds > through) {
                    break;
                }
                // Several levels gained between two samples close a single wait, as only the time
                // of the step matters.
                if (sample.unitLevel > level) {
                    if (sample.seconds - last > worst) {
                        worst = sample.seconds - last;
                        worstAt = last;
                    }
                    last = sample.seconds;
                    level = sample.unitLevel;
                }
            }
            // The wait still open at the end counts too, or a run that got stuck would pass. New
            // levels at day 1 and day 5 in a run of 14 days leave waits of 1, 4 and 9 days: the
            // longest is 9, from day 5, and the band is not met.
            if (through - last > worst) {
                worst = through - last;
                worstAt = last;
            }
            band.measured = "longest wait " + Span(worst) + " (from " + Span(worstAt) + ")";
            band.met = worst <= 3 * Day;
        }
        bands.push_back(band);
    }
    {
        Band band{"nonstop", "dog 40 not before day 14", "not played", std::nullopt};
        if (const auto* s = run("nonstop")) {
            span = s->back().seconds;
            const double t = FirstAt(*s, 40);
            band.measured = t < 0 ? "not in " + Span(span) : Span(t);
            // Here never reaching the level is a pass, once the run has lasted the 14 days. A
            // shorter run without dog 40 gets no verdict, while one that has it on day 12 fails.
            if (t >= 0 || span >= 14 * Day) {
                band.met = t < 0 || t >= 14 * Day;
            }
        }
        bands.push_back(band);
    }
    {
        Band band{"order", "dedicated ≤ regular at every level; regular and casual within 1.5×",
                  "not played", std::nullopt};
        const auto *ded = run("dedicated"), *reg = run("regular"), *cas = run("casual");
        if (ded && reg && cas) {
            // Levels that regular or casual did not reach are timed at the shorter of their two
            // spans.
            span = std::min(reg->back().seconds, cas->back().seconds);
            int slowerLevel = 0;
            double worstRatio = 1;
            int ratioLevel = 0;
            for (int level = 2; level <= 40; ++level) {
                const double d = FirstAt(*ded, level), r = FirstAt(*reg, level),
                             c = FirstAt(*cas, level);
                // A minute is the grain of the comparison: a watched video alone takes half
                // of one, and the first session's levels come seconds apart.
                if (r >= 0 && (d < 0 || d > r + Minute) && !slowerLevel) {
                    // Keeps the lowest such level only. Dedicated also counts as slower where it
                    // never got to a level that regular reached; levels regular never reached are
                    // not compared.
                    slowerLevel = level;
                }
                // A level one of them never reached came after the span: at least the span.
                if (r >= 0 || c >= 0) {
                    const double a = r < 0 ? span : r, b = c < 0 ? span : c;
                    // The later time over the earlier, whichever model it belongs to: 10 and 14
                    // days give 1.4. The floor of one second avoids a division by zero for a level
                    // held from time 0.
                    const double ratio = std::max(a, b) / std::max(1.0, std::min(a, b));
                    // Differences of up to a minute are ignored however large their ratio: 20 s
                    // against 60 s would be 3×.
                    if (std::abs(a - b) > Minute && ratio > worstRatio) {
                        worstRatio = ratio;
                        ratioLevel = level;
                    }
                }
            }
            std::ostringstream text;
            // Three significant digits, for the text only: 1.4567 prints as 1.46, but the verdict
            // uses the full ratio. If no level differs by more than a minute, the text reads 1× at
            // dog 0.
            text.precision(3);
            text << (slowerLevel ? "dedicated slower at dog " + std::to_string(slowerLevel)
                                 : std::string("dedicated never slower"))
                 << "; regular/casual at most " << worstRatio << "× (dog " << ratioLevel << ")";
            band.measured = text.str();
            band.met = !slowerLevel && worstRatio <= 1.5;
        }
        bands.push_back(band);
    }
    {
        Band band{"selling", "dedicated, first 2 days: selling ≤ 20 % of the laps' coins",
                  "not played", std::nullopt};
        if (const auto* s = run("dedicated")) {
            const SimSample& at = At(*s, 2 * Day);
            // The counters run from the start of the game, so the sample at two days holds the
            // totals so far. 800 coins from sales against 5000 from laps is a share of 0.16, which
            // is met. Without lap coins the share is 0, not a division by zero.
            const double share = at.lapCoins > 0 ? at.soldCoins / at.lapCoins : 0;
            char text[64];
            std::snprintf(text, sizeof text, "%.1f %% (%d dogs sold)", share * 100, at.sold);
            band.measured = text;
            band.met = share <= 0.2;
        }
        bands.push_back(band);
    }
    {
        Band band{"buying", "nobuy reaches dog 15 at least 1.5× later than dedicated", "not played",
                  std::nullopt};
        const auto *ded = run("dedicated"), *nobuy = run("nobuy");
        if (ded && nobuy) {
            span = nobuy->back().seconds;
            const double d = FirstAt(*ded, 15), n = FirstAt(*nobuy, 15);
            // Dividing needs a time above zero; FirstAt's -1 for "never" goes to the other branch,
            // where met stays empty.
            if (d > 0) {
                // When nobuy never got there, its span is the least its time can be, and the text
                // is marked "≥": dedicated at 4 days and a nobuy run of 12 days give "≥ 3.00×".
                const double ratio = (n < 0 ? span : n) / d;
                char text[64];
                std::snprintf(text, sizeof text, "%s%.2f× (%s against %s)", n < 0 ? "≥ " : "",
                              ratio, Span(n).c_str(), Span(d).c_str());
                band.measured = text;
                band.met = ratio >= 1.5;
            } else {
                band.measured = "dedicated never reached dog 15";
            }
        }
        bands.push_back(band);
    }
    {
        Band band{"first minutes", "dedicated, first 10 min: a quick-buy a minute on average",
                  "not played", std::nullopt};
        if (const auto* s = run("dedicated")) {
            // Ten quick-buys by the tenth minute meet the average, however unevenly they are
            // spread.
            const int buys = At(*s, 10 * Minute).quickBuys;
            band.measured = std::to_string(buys) + " quick-buys";
            band.met = buys >= 10;
        }
        bands.push_back(band);
    }
    return bands;
}

std::string Verdict(const Band& band) {
    // Asks whether there is a verdict at all; the verdict itself is *band.met.
    if (!band.met) {
        return "—";
    }
    return *band.met ? "met" : "**not met**";
}

// Writes the Markdown summary: a row per run, the bands for each variant and seed, then the bands
// met per variant. Each run must have at least one sample, since the last one supplies its totals.
// With no runs only the headings are written.
void WriteSummary(const std::vector<SimRun>& runs, double span, const fs::path& path) {
    std::ofstream out(path);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    out << "# Balance sweep: " << Span(span) << " of game time per run\n\n";
    out << "Game time to each highest dog level; \"—\" is never within the span.\n\n";
    out << "| variant | tables | model | seed |";
    for (int mark : UnitMarks) {
        out << " dog " << mark << " |";
    }
    out << " videos | quick-buys | sold |\n|---|---|---|---|";
    // Four separator cells are already out; this adds one per level mark and three for the last
    // columns, 9 + 3 = 12. A Markdown table needs as many as the header has columns.
    for (std::size_t i = 0; i < std::size(UnitMarks) + 3; ++i) {
        out << "---|";
    }
    out << '\n';
    for (const SimRun& run : runs) {
        out << "| " << run.variant << " | " << run.tablesHash << " | " << run.model << " | "
            << run.seed << " |";
        for (int mark : UnitMarks) {
            out << ' ' << Span(FirstAt(run.samples, mark)) << " |";
        }
        const SimSample& last = run.samples.back();
        out << ' ' << last.videos << " | " << last.quickBuys << " | " << last.sold << " |\n";
    }

    // Holds pointers into runs, so that vector must stay unchanged meanwhile. If variant, seed and
    // model repeat, the later run is the one judged.
    std::map<std::pair<std::string, int>, RunsByModel> groups;
    // The map sorts its keys; this list keeps the groups in the order the runs came in.
    std::vector<std::pair<std::string, int>> order;
    for (const SimRun& run : runs) {
        auto key = std::make_pair(run.variant, run.seed);
        if (!groups.count(key)) {
            order.push_back(key);
        }
        groups[key][run.model] = &run;
    }
    out << "\n## Bands\n\n| variant | seed | model | band | measured | verdict |\n"
           "|---|---|---|---|---|---|\n";
    std::map<std::string, std::pair<int, int>> tally;
    for (const auto& key : order) {
        for (const Band& band : Bands(groups[key])) {
            out << "| " << key.first << " | " << key.second << " | " << band.model << " | "
                << band.aim << " | " << band.measured << " | " << Verdict(band) << " |\n";
            // Only bands with a verdict are counted, summed over the variant's seeds: six met, two
            // missed and three open give "6 of 8". A variant with no verdict at all gets no row.
            if (band.met) {
                auto& [met, all] = tally[key.first];
                met += *band.met;
                ++all;
            }
        }
    }
    out << "\n| variant | bands met |\n|---|---|\n";
    for (const auto& [variant, count] : tally) {
        out << "| " << variant << " | " << count.first << " of " << count.second << " |\n";
    }
}

/// One colour per model, the same in every chart.
void ModelColour(cairo_t* cr, const std::string& model, double alpha = 1) {
    static const std::map<std::string, std::array<double, 3>> colours = {
        {"dedicated", {0.85, 0.33, 0.10}}, {"regular", {0.10, 0.45, 0.80}},
        {"casual", {0.45, 0.25, 0.70}},    {"idle", {0.20, 0.60, 0.25}},
        {"nonstop", {0.35, 0.35, 0.35}},   {"nobuy", {0.85, 0.65, 0.10}},
        {"active", {0.85, 0.33, 0.10}}};
    auto it = colours.find(model);
    // A model without an entry is drawn in black.
    const auto c = it == colours.end() ? std::array<double, 3>{0, 0, 0} : it->second;
    cairo_set_source_rgba(cr, c[0], c[1], c[2], alpha);
}

// A chart's place on the image in pixels, with its title, labels and legend inside.
struct Panel {
    double x, y, w, h;
};

/// The time axis of every chart: log scale from a minute to the span.
struct TimeAxis {
    double left, right, t0, t1;
    // Equal ratios of time get equal widths: with t0 at 1 min and t1 at 100 min, 10 min falls in
    // the middle. This needs t0 above zero and t1 above t0. Times outside the axis are pinned to
    // its edges.
    double X(double t) const {
        t = std::clamp(t, t0, t1);
        return left + (right - left) * std::log(t / t0) / std::log(t1 / t0);
    }
};

// Draws in the colour that was set last, so callers set it first. y is the baseline of the text,
// not its top.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size = 11,
          bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void TimeGrid(cairo_t* cr, const TimeAxis& axis, double top, double bottom) {
    const std::pair<double, const char*> ticks[] = {
        {Minute, "1 min"},  {10 * Minute, "10 min"}, {Hour, "1 h"},      {6 * Hour, "6 h"},
        {Day, "1 d"},       {2 * Day, "2 d"},        {5 * Day, "5 d"},   {7 * Day, "1 wk"},
        {14 * Day, "2 wk"}, {21 * Day, "3 wk"},      {35 * Day, "5 wk"}, {63 * Day, "9 wk"}};
    cairo_set_line_width(cr, 1);
    for (const auto& [t, label] : ticks) {
        // The small allowance keeps the tick at the very end when a run stops just short of it:
        // for a span of 6.995 days the week still gets its line, which X pins to the right edge.
        if (t < axis.t0 || t > axis.t1 * 1.001) {
            continue;
        }
        const double x = axis.X(t);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        Text(cr, x - 14, bottom + 15, label);
    }
}

/// A band drawn as a shaded box: dog `level` (±0.5) between two times, in the model's colour.
void ShadeBand(cairo_t* cr, const TimeAxis& axis, std::function<double(double)> Y,
               const std::string& model, int level, double from, double to, bool forbidden) {
    // A band that begins after the end of the axis collapses onto the right edge, as X pins both
    // of its times there.
    const double x0 = axis.X(std::max(from, axis.t0)), x1 = axis.X(to);
    // Pixel rows grow downward, so the higher level gives the top edge. The box for dog 20 covers
    // 19.4 to 20.6.
    const double y0 = Y(level + 0.6), y1 = Y(level - 0.6);
    ModelColour(cr, model, forbidden ? 0.12 : 0.28);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    ModelColour(cr, model, 0.8);
    cairo_set_line_width(cr, 1);
    if (forbidden) {
        const double dashes[] = {4, 3};
        cairo_set_dash(cr, dashes, 2, 0);
    }
    // cairo_fill has used up the path, so the rectangle is laid again for its outline.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_stroke(cr);
    // Dashes stay set in the context; without this reset the frame and the runs' lines drawn later
    // would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws one chart into p. value picks the number to plot from a sample; with logValues its power
// of ten is plotted instead. The bands are given in dog levels, so they only fit a chart of
// levels. They are drawn before the lines, which therefore stay visible on top.
template <typename Value>
void DrawChart(cairo_t* cr, Panel p, const std::vector<const SimRun*>& runs, double span,
               const std::string& title, Value value, bool logValues, bool bands) {
    // The margins hold the value labels on the left, the legend on the right, the title above and
    // the time labels below.
    const double left = p.x + 62, right = p.x + p.w - 150, top = p.y + 40, bottom = p.y + p.h - 30;
    // At least two minutes long, since an axis ending where it starts would make X divide by
    // log(1) = 0.
    const TimeAxis axis{left, right, Minute, std::max(span, 2 * Minute)};
    // The log limits start crossed over, so the first value that counts sets both. The plain axis
    // is fixed at 0 to 40 whatever the runs reached.
    double vMin = logValues ? 1e300 : 0, vMax = logValues ? -1e300 : 40;
    if (logValues) {
        for (const SimRun* run : runs) {
            for (const SimSample& s : run->samples) {
                const double v = value(s);
                if (v >= LeastLogValue) {
                    // The limits are widened to whole powers of ten: incomes from 0.5 to 3000 give
                    // -1 to 4, labelled 1e-1 to 1e4.
                    vMin = std::min(vMin, std::floor(std::log10(v)));
                    vMax = std::max(vMax, std::ceil(std::log10(v)));
                }
            }
        }
        // Still crossed means no sample had a value to show; one empty decade is drawn then.
        if (vMin > vMax) {
            vMin = 0;
            vMax = 1;
        }
    }
    auto Y = [&](double v) { return bottom - (bottom - top) * (v - vMin) / (vMax - vMin); };

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, left, p.y + 24, title, 16, true);
    TimeGrid(cr, axis, top, bottom);
    // Keeps a log axis to about eight steps: 5 decades go by 1, 12 decades by 2.
    const double step = logValues ? std::max(1.0, std::ceil((vMax - vMin) / 8)) : 5;
    // The tiny allowance keeps rounding in the repeated additions from losing the top line.
    for (double v = vMin; v <= vMax + 1e-9; v += step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, left, Y(v));
        cairo_line_to(cr, right, Y(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char label[24];
        std::snprintf(label, sizeof label, logValues ? "1e%d" : "%d", int(v));
        Text(cr, p.x + 14, Y(v) + 4, label);
    }
    // Each model once, in order of appearance, so several seeds of one model share a legend entry.
    std::vector<std::string> models;
    for (const SimRun* run : runs) {
        if (std::find(models.begin(), models.end(), run->model) == models.end()) {
            models.push_back(run->model);
        }
    }
    auto played = [&](const char* model) {
        return std::find(models.begin(), models.end(), model) != models.end();
    };
    if (bands) {
        // Only the bands of the models in the chart.
        if (played("dedicated")) {
            // These levels and times repeat those in Bands and have to be changed together with
            // them. Only the start differs: a log axis cannot show 0, so the box begins at its
            // first minute.
            ShadeBand(cr, axis, Y, "dedicated", 8, Minute, 25 * Minute, false);
            ShadeBand(cr, axis, Y, "dedicated", 20, 2 * Day, 5 * Day, false);
            ShadeBand(cr, axis, Y, "dedicated", 40, 35 * Day, 63 * Day, false);
        }
        if (played("regular")) {
            ShadeBand(cr, axis, Y, "regular", 20, 7 * Day, 21 * Day, false);
        }
        if (played("casual")) {
            ShadeBand(cr, axis, Y, "casual", 20, 14 * Day, 28 * Day, false);
        }
        if (played("nonstop")) {
            // The box marks where the line must not go: dog 40 before day 14.
            ShadeBand(cr, axis, Y, "nonstop", 40, Minute, 14 * Day, true);
        }
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);

    for (const SimRun* run : runs) {
        ModelColour(cr, run->model, 0.85);
        cairo_set_line_width(cr, 1.6);
        bool started = false;
        for (const SimSample& s : run->samples) {
            double v = value(s);
            // Samples before the first minute would pile up on the left edge. Values too small for
            // the log are skipped before log10 sees them, and the line then runs straight on to
            // the next sample that counts.
            if (s.seconds < Minute || (logValues && v < LeastLogValue)) {
                continue;
            }
            v = logValues ? std::log10(v) : v;
            if (!started) {
                cairo_move_to(cr, axis.X(s.seconds), Y(v));
                started = true;
            } else {
                cairo_line_to(cr, axis.X(s.seconds), Y(v));
            }
        }
        cairo_stroke(cr);
    }
    // The legend stands right of the chart.
    double y = top + 10;
    for (const std::string& model : models) {
        ModelColour(cr, model);
        cairo_rectangle(cr, right + 16, y - 9, 14, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, right + 36, y, model);
        y += 20;
    }
    if (bands) {
        y += 10;
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        Text(cr, right + 16, y, "shaded: bands");
        if (played("nonstop")) {
            Text(cr, right + 16, y + 16, "dashed: dog 40");
            Text(cr, right + 16, y + 30, "too early (nonstop)");
        }
    }
}

// Creates an image of w by h pixels, lets draw paint on it and saves it, replacing a file of that
// name.
template <typename Draw>
void WritePng(const fs::path& path, int w, int h, Draw draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // A new ARGB surface is transparent, so it is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    // Released before the status is checked, so a failed write does not leak the surface when it
    // throws.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void WriteCharts(const std::vector<const SimRun*>& runs, double span, const std::string& caption,
                 const fs::path& folder) {
    auto drawCaption = [&](cairo_t* cr, double y) {
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, 62, y, caption, 12);
    };
    // The chart takes 610 of the 640 rows; the rest is left for the caption.
    WritePng(folder / "balance-levels.png", 1200, 640, [&](cairo_t* cr) {
        DrawChart(
            cr, {0, 0, 1200, 610}, runs, span,
            "Highest dog level over game time (log scale, a minute to the span)",
            [](const SimSample& s) { return double(s.unitLevel); }, false, true);
        drawCaption(cr, 630);
    });
    WritePng(folder / "balance-income.png", 1200, 460, [&](cairo_t* cr) {
        DrawChart(
            cr, {0, 0, 1200, 430}, runs, span, "Income per second (log scales)",
            [](const SimSample& s) { return s.income; }, true, false);
        drawCaption(cr, 450);
    });
}

}  // namespace

// A short fingerprint of the files in the folder: changing a byte or renaming a file changes the
// hash, while the folder's own location does not enter into it.
std::string TablesHash(const fs::path& configFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(configFolder)) {
        files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order and the hash depends on it, so the same tables could
    // otherwise get different hashes.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 1469598103934665603ull;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The zero byte separates name from content, so "ab" holding "c" differs from "a" holding
        // "bc". The bytes are unsigned because a negative char would flip the upper bits of the
        // hash too.
        for (unsigned char c : file.filename().string() + '\0' + content) {
            hash = (hash ^ c) * 1099511628211ull;
        }
    }
    char text[16];
    // Folds the upper half into the lower, so all 64 bits affect the eight hex digits.
    std::snprintf(text, sizeof text, "%08x", unsigned(hash ^ (hash >> 32)));
    return text;
}

// The summary covers every variant, the charts only the variant of the first run. So the order of
// runs decides what is drawn.
void WriteSweepReport(const std::vector<SimRun>& runs, double spanSeconds, const fs::path& folder) {
    WriteSummary(runs, spanSeconds, folder / "sweep-summary.md");
    // The summary is still written for an empty sweep, but front() below needs a run.
    if (runs.empty()) {
        return;
    }
    std::vector<const SimRun*> first;
    std::vector<std::string> models;
    std::vector<int> seeds;
    for (const SimRun& run : runs) {
        if (run.variant == runs.front().variant) {
            first.push_back(&run);
            if (std::find(models.begin(), models.end(), run.model) == models.end()) {
                models.push_back(run.model);
            }
            if (std::find(seeds.begin(), seeds.end(), run.seed) == seeds.end()) {
                seeds.push_back(run.seed);
            }
        }
    }
    std::ostringstream caption;
    caption << "tables " << runs.front().variant << " (" << runs.front().tablesHash << "); models";
    for (const std::string& model : models) {
        caption << ' ' << model;
    }
    caption << "; seeds";
    for (int seed : seeds) {
        caption << ' ' << seed;
    }
    caption << "; one line per model and seed; " << Span(spanSeconds) << " of game time";
    WriteCharts(first, spanSeconds, caption.str(), folder);
}

// Reads one <model>.csv per known model from outDir and writes the summary and charts beside them.
// These runs carry the variant "played", seed 0 and no tables hash.
void WriteBalanceReport(const std::string& outDir) {
    std::vector<SimRun> runs;
    double span = 0;
    for (const std::string& model : PlayerModelNames()) {
        SimRun run{"played", model, 0, "",
                   ReadSimCsv((fs::path(outDir) / (model + ".csv")).string())};
        // Runs without samples must stay out: the summary and the bands take the first and last
        // sample unchecked.
        if (!run.samples.empty()) {
            span = std::max(span, run.samples.back().seconds);
            runs.push_back(std::move(run));
        }
    }
    if (runs.empty()) {
        return;
    }
    const fs::path folder(outDir);
    WriteSummary(runs, span, folder / "summary.md");
    // Pointers are taken only now that runs is complete, as push_back may move its elements.
    std::vector<const SimRun*> all;
    for (const SimRun& run : runs) {
        all.push_back(&run);
    }
    WriteCharts(all, span, "models played into " + outDir, folder);
}
