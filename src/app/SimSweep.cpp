// `lapdogs simulate --sweep FILE`: table variants × player models × seeds, one process each,
// a few at a time, and one summary of them all.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/SimPlayers.h"
#include "app/SimProcess.h"
#include "app/SimReport.h"
#include "app/Simulate.h"

namespace fs = std::filesystem;

namespace {

// Exit code for a request that can't be carried out as asked: a bad sweep file or span, an output
// folder that can't be written, variant assets that can't be made, or a report with no runs. A run
// that fails later gives 1 instead.
constexpr int BadInput = 2;
/// Other work shares the machine: a sweep takes at most this many cores unless told.
constexpr int MostJobsByDefault = 6;
// 366 days, so a leap year fits: 31,622,400 seconds. The file's span, each "modelDays" entry and
// the command line's span are all held to it.
constexpr double MostSeconds = 366 * 24 * 3600.0;

/// Bad input in the sweep file: the message says what and where.
struct SweepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One change of a variant: cells of one column over a range of rows (by position, from 1).
struct CellEdit {
    std::string table, column;
    // An inclusive range. The defaults form an empty one on purpose: if the "rows" text doesn't
    // parse, lastRow stays 0, below firstRow, and ReadSweep refuses the edit.
    int firstRow = 1, lastRow = 0;
    /// One value for every row, one value per row, or a factor on the value there.
    std::vector<std::string> values;
    double scale = 0;
};

struct Variant {
    std::string name;
    // Empty when the variant brings no tables of its own; the base tables then stand, apart from
    // the edits.
    fs::path tables;
    // Applied in file order, so a later edit of the same cell works on the result of an earlier
    // one.
    std::vector<CellEdit> edits;
};

struct Sweep {
    double seconds = 0;
    /// A shorter span for some models (a band that is decided early, a model that is slow to
    /// play).
    std::map<std::string, double> modelSeconds;
    std::vector<int> seeds;
    std::vector<std::string> models;
    std::vector<Variant> variants;
};

// Turns a JSON value into the text that goes into a table cell. A string passes through unchanged;
// a number is printed with up to ten significant digits and no trailing zeros, so 3.0 becomes "3"
// and 0.25 stays "0.25". Booleans, null, arrays and objects are refused.
std::string Number(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (!value.is_number()) {
        throw SweepError("a table value must be a number or a text");
    }
    std::ostringstream text;
    text.precision(10);
    text << value.get<double>();
    return text.str();
}

// Reads and checks the sweep file before anything is written. Both kinds of failure, broken JSON
// and a bad or missing field, come out as SweepError, the one type RunSweep catches around this
// call.
Sweep ReadSweep(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw SweepError("cannot read the sweep file " + file);
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw SweepError("the sweep file " + file + " is not JSON: " + error.what());
    }
    if (!doc.is_object()) {
        throw SweepError("the sweep file must hold one JSON object");
    }
    Sweep sweep;
    try {
        // Days and hours add up, and either may be left out: 1 day and 12 hours give 86400 + 43200
        // = 129600 seconds. With neither, the sum is 0 and the check below refuses it.
        sweep.seconds = doc.value("days", 0.0) * 86400 + doc.value("hours", 0.0) * 3600;
        if (!(sweep.seconds > 0 && sweep.seconds <= MostSeconds)) {
            throw SweepError(
                "the span must be more than nothing and at most a year (\"days\", "
                "\"hours\")");
        }
        for (const auto& seed : doc.at("seeds")) {
            const int s = seed.get<int>();
            if (s < 1) {
                throw SweepError("a seed must be a whole number from 1");
            }
            sweep.seeds.push_back(s);
        }
        for (const auto& model : doc.at("models")) {
            const std::string name = model.get<std::string>();
            // The model is made just to learn whether the name is known, so a typing error shows
            // up here and not after the other runs have been started.
            if (!MakePlayerModel(name)) {
                throw SweepError("unknown model \"" + name + "\"");
            }
            sweep.models.push_back(name);
        }
        // Kept in a named variable because items() refers to the object it is called on; a
        // temporary from value() could be gone before the loop ends.
        const nlohmann::json modelDays = doc.value("modelDays", nlohmann::json::object());
        for (const auto& [model, days] : modelDays.items()) {
            const double seconds = days.get<double>() * 86400;
            if (!MakePlayerModel(model) || !(seconds > 0 && seconds <= MostSeconds)) {
                throw SweepError("\"modelDays\" names a model and its days: \"" + model + "\"");
            }
            sweep.modelSeconds[model] = seconds;
        }
        // Table folders are taken relative to the sweep file, not to the working directory. An
        // absolute path in "tables" replaces this base, as the path operator / does.
        const fs::path base = fs::path(file).parent_path();
        std::set<std::string> names;
        for (const auto& v : doc.at("variants")) {
            Variant variant;
            variant.name = v.at("name").get<std::string>();
            // The name becomes a folder name under "runs" and in the scratch folder, hence no
            // slashes and no leading dot, which also rules out "..". The pattern needs at least
            // one character, so name[0] is looked at only when there is one.
            if (!std::regex_match(variant.name, std::regex("[A-Za-z0-9_.-]{1,40}")) ||
                variant.name[0] == '.') {
                throw SweepError("a variant's name is letters, digits, '.', '_' and '-': \"" +
                                 variant.name + "\"");
            }
            // Two variants of one name would share their asset and run folders.
            if (!names.insert(variant.name).second) {
                throw SweepError("two variants are called \"" + variant.name + "\"");
            }
            if (v.contains("tables")) {
                variant.tables = base / v.at("tables").get<std::string>();
                if (!fs::is_directory(variant.tables)) {
                    throw SweepError("variant \"" + variant.name + "\": no table folder " +
                                     variant.tables.string());
                }
            }
            const nlohmann::json edits = v.value("set", nlohmann::json::array());
            for (const auto& e : edits) {
                CellEdit edit;
                edit.table = e.at("table").get<std::string>();
                edit.column = e.at("column").get<std::string>();
                // Without "rows" the edit covers the whole table: 1000000 stands for "to the last
                // row", and MakeVariantAssets cuts it down to the real count.
                const std::string rows = e.value("rows", std::string("1-1000000"));
                std::smatch m;
                // "4" gives rows 4 to 4, "3-5" gives rows 3 to 5. The third group is the number
                // after the dash and is unmatched when there is a single row.
                if (std::regex_match(rows, m, std::regex("([0-9]+)(-([0-9]+))?"))) {
                    edit.firstRow = std::stoi(m[1]);
                    edit.lastRow = m[3].matched ? std::stoi(m[3]) : edit.firstRow;
                }
                if (edit.firstRow < 1 || edit.lastRow < edit.firstRow) {
                    throw SweepError("variant \"" + variant.name +
                                     "\": rows are \"N\" or "
                                     "\"N-M\" counted from 1, not \"" +
                                     rows + "\"");
                }
                // The first key found wins, in the order "value", "values", "scale"; the others
                // are then ignored.
                if (e.contains("value")) {
                    edit.values.push_back(Number(e.at("value")));
                } else if (e.contains("values")) {
                    for (const auto& value : e.at("values")) {
                        edit.values.push_back(Number(value));
                    }
                } else if (e.contains("scale")) {
                    edit.scale = e.at("scale").get<double>();
                } else {
                    throw SweepError("variant \"" + variant.name +
                                     "\": an edit needs \"value\", \"values\" or \"scale\"");
                }
                variant.edits.push_back(edit);
            }
            sweep.variants.push_back(std::move(variant));
        }
    } catch (const nlohmann::json::exception& error) {
        throw SweepError(std::string("the sweep file lacks or misreads a field: ") + error.what());
    }
    if (sweep.seeds.empty() || sweep.models.empty() || sweep.variants.empty()) {
        throw SweepError("the sweep needs at least one seed, model and variant");
    }
    return sweep;
}

/// The assets of a variant in `folder`: everything of the base assets as it is, the tables
/// from the variant's folder over the base's, then its cell edits.
void MakeVariantAssets(const Variant& variant, const fs::path& baseAssets, const fs::path& folder) {
    // The folder must be new: making a link or copying a base table fails if the name is already
    // taken. Only the variant's own tables may overwrite.
    fs::create_directories(folder / "config");
    for (const auto& entry : fs::directory_iterator(baseAssets)) {
        if (entry.path().filename() != "config") {
            // The target is made absolute because a relative link is resolved from the folder that
            // holds the link, not from the working directory.
            fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(baseAssets / "config")) {
        // The tables are copied, not linked, since the edits below are saved into these files and
        // would otherwise reach the base assets.
        fs::copy_file(entry.path(), folder / "config" / entry.path().filename());
    }
    if (!variant.tables.empty()) {
        for (const auto& entry : fs::directory_iterator(variant.tables)) {
            if (entry.path().extension() == ".xml") {
                fs::copy_file(entry.path(), folder / "config" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
    // Each edited table is loaded once and kept until all edits are done, so edits build on each
    // other: setting a cell to 10 and then scaling it by 1.5 leaves 15. Tables without edits are
    // not written again.
    std::map<std::string, pugi::xml_document> docs;
    for (const CellEdit& edit : variant.edits) {
        const fs::path path = folder / "config" / (edit.table + ".xml");
        auto [doc, fresh] = docs.try_emplace(edit.table);
        if (fresh && !doc->second.load_file(path.c_str())) {
            throw SweepError("variant \"" + variant.name + "\": no table " + edit.table);
        }
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node row : doc->second.document_element().children()) {
            rows.push_back(row);
        }
        // An end past the table is an error when it was given as a real row number, but is fine
        // from 1000000 up, the open end.
        if (edit.lastRow > int(rows.size())) {
            if (edit.lastRow < 1000000) {
                throw SweepError("variant \"" + variant.name + "\": " + edit.table + " has " +
                                 std::to_string(rows.size()) + " rows");
            }
        }
        const int last = std::min(edit.lastRow, int(rows.size()));
        // Rows 3-5 of a ten-row table give last = 5 and count = 3, and the loop visits indexes 2
        // to 4. When an open range starts past the last row, count is 0 or less and no cell
        // changes.
        const int count = last - edit.firstRow + 1;
        // A single value is repeated over the range; a longer list must match the rows one to one,
        // so that values[i] below stays inside it.
        if (edit.values.size() > 1 && int(edit.values.size()) != count) {
            throw SweepError("variant \"" + variant.name + "\": " + std::to_string(count) +
                             " rows of " + edit.table + "." + edit.column + " but " +
                             std::to_string(edit.values.size()) + " values");
        }
        for (int i = 0; i < count; ++i) {
            pugi::xml_node cell = rows[edit.firstRow - 1 + i].child(edit.column.c_str());
            if (!cell) {
                throw SweepError("variant \"" + variant.name + "\": " + edit.table +
                                 " has no column " + edit.column);
            }
            std::string value;
            if (edit.scale != 0) {
                std::ostringstream text;
                // Six significant digits hide the rounding noise of the product: 7 scaled by 1.1
                // is written as "7.7". Text that doesn't start with a number makes std::stod
                // throw, which ends the sweep with BadInput.
                text.precision(6);
                text << std::stod(cell.text().get()) * edit.scale;
                value = text.str();
            } else {
                value = edit.values.size() == 1 ? edit.values[0] : edit.values[i];
            }
            cell.text().set(value.c_str());
        }
    }
    for (auto& [table, doc] : docs) {
        if (!doc.save_file((folder / "config" / (table + ".xml")).c_str(), "  ")) {
            throw std::runtime_error("cannot write the variant's table " + table);
        }
    }
}

// One process to start. Its assets folder is shared by the runs of the same variant, while its out
// folder belongs to this model and seed.
struct Job {
    std::string variant, model;
    int seed = 0;
    double seconds = 0;
    fs::path assets, out;
};

/// Writes the summary and the charts again from the runs in the folder; a run cut short (its
/// part file) counts with the span it played.
int ReportSweep(const Sweep& sweep, const std::string& outDir, const std::string& assetsDir) {
    std::vector<SimRun> runs;
    for (const Variant& variant : sweep.variants) {
        // A variant without changes plays the tables as they are.
        const std::string hash = variant.tables.empty() && variant.edits.empty()
                                     ? TablesHash(fs::path(assetsDir) / "config")
                                     : std::string("?");
        for (const std::string& model : sweep.models) {
            for (int seed : sweep.seeds) {
                // The same layout RunSweep gives its jobs, such as "runs/NAME/MODEL-s3"; the two
                // must change together or the report finds nothing.
                const fs::path folder = fs::path(outDir) / "runs" / variant.name /
                                        (model + "-s" + std::to_string(seed));
                SimRun run{variant.name, model, seed, hash,
                           ReadSimCsv((folder / (model + ".csv")).string())};
                if (run.samples.empty()) {
                    run.samples = ReadSimCsv((folder / ("." + model + ".csv.part")).string());
                }
                // Runs without samples are left out, so a half-finished sweep can still be
                // reported.
                if (!run.samples.empty()) {
                    runs.push_back(std::move(run));
                }
            }
        }
    }
    if (runs.empty()) {
        std::cerr << "lapdogs simulate: no runs of the sweep in " << outDir << "/runs\n";
        return BadInput;
    }
    try {
        WriteSweepReport(runs, sweep.seconds, outDir);
    } catch (const std::exception& failure) {
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return BadInput;
    }
    return 0;
}

}  // namespace

// Checks the input, builds each variant's assets, plays the jobs in child processes, then writes
// the report and moves the results into place. Returns 0 on success, BadInput for what is wrong
// before the first run, and 1 for a failure after that.
int RunSweep(const SimulateOptions& options, const AppOptions& base) {
    Sweep sweep;
    try {
        sweep = ReadSweep(options.sweepFile);
    } catch (const SweepError& error) {
        std::cerr << "lapdogs simulate: " << error.what() << '\n';
        return BadInput;
    }
    if (options.reportOnly) {
        return ReportSweep(sweep, options.outDir, base.assetsDir);
    }
    // A span on the command line replaces the file's. The limits from "modelDays" still hold, as
    // the smaller of the two is used per job.
    if (options.days > 0 || options.hours > 0) {
        sweep.seconds = options.days * 86400 + options.hours * 3600;
        if (options.days < 0 || options.hours < 0 || !(sweep.seconds <= MostSeconds)) {
            std::cerr << "lapdogs simulate: the span must be at most a year (--hours, --days)\n";
            return BadInput;
        }
    }
    std::error_code error;
    fs::create_directories(options.outDir, error);
    std::unique_ptr<sim_process::TempFolder> staging;
    try {
        if (error || access(options.outDir.c_str(), W_OK) != 0) {
            // The text is empty because the handler below prints its own message; the throw just
            // joins this case with a staging folder that can't be made.
            throw std::runtime_error("");
        }
        // The runs are played beside the output and moved in only when all of them are done.
        staging = std::make_unique<sim_process::TempFolder>(
            (fs::absolute(options.outDir) / ".sweep").string());
    } catch (const std::exception&) {
        std::cerr << "lapdogs simulate: cannot write into the output folder " << options.outDir
                  << '\n';
        return BadInput;
    }
    sim_process::TempFolder scratch("lapdogs-sweep");
    std::vector<Job> jobs;
    std::map<std::string, std::string> hashes;
    try {
        for (const Variant& variant : sweep.variants) {
            const fs::path assets = fs::path(scratch.path()) / variant.name;
            MakeVariantAssets(variant, base.assetsDir, assets);
            // Taken after the edits are saved, so the hash names the tables as the runs see them.
            hashes[variant.name] = TablesHash(assets / "config");
            for (const std::string& model : sweep.models) {
                for (int seed : sweep.seeds) {
                    auto shorter = sweep.modelSeconds.find(model);
                    const double seconds = shorter == sweep.modelSeconds.end()
                                               ? sweep.seconds
                                               : std::min(sweep.seconds, shorter->second);
                    jobs.push_back({variant.name, model, seed, seconds, assets,
                                    fs::path(staging->path()) / "runs" / variant.name /
                                        (model + "-s" + std::to_string(seed))});
                }
            }
        }
    } catch (const std::exception& failure) {
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return BadInput;
    }

    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1. With
    // 4 cores 4 runs go at a time, with 16 cores 6.
    const int most = options.jobs > 0 ? options.jobs
                                      : std::clamp(int(std::thread::hardware_concurrency()), 1,
                                                   MostJobsByDefault);
    std::cerr << "sweep: " << jobs.size() << " runs, " << most << " at a time\n";
    // Points into jobs, which must not grow or be reordered from here on.
    std::map<pid_t, const Job*> running;
    std::size_t next = 0, done = 0;
    bool failed = false;
    // After a failure no new run is started, but the loop goes on until the runs already started
    // have ended.
    while ((next < jobs.size() && !failed) || !running.empty()) {
        while (!failed && next < jobs.size() && int(running.size()) < most) {
            const Job& job = jobs[next++];
            fs::create_directories(job.out);
            std::vector<std::string> args = {"--assets",
                                             job.assets.string(),
                                             "--seed",
                                             std::to_string(job.seed),
                                             "simulate",
                                             "--model",
                                             job.model,
                                             "--hours",
                                             std::to_string(job.seconds / 3600),
                                             "--out",
                                             job.out.string()};
            running[sim_process::Spawn(args, (job.out / "log.txt").string())] = &job;
        }
        int status = 0;
        // Waits for whichever child ends first, so a free place is filled at once whatever the
        // order. A pid that isn't in the map is passed over.
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) {
            continue;
        }
        const Job& job = *it->second;
        running.erase(it);
        ++done;
        // A run killed by a signal has no exit code, so WIFEXITED is asked first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "lapdogs simulate: the run " << job.variant << " " << job.model << " seed "
                      << job.seed << " failed; its log:\n";
            std::ifstream log(job.out / "log.txt");
            std::cerr << log.rdbuf() << '\n';
            failed = true;
            continue;
        }
        std::cerr << "sweep: " << done << "/" << jobs.size() << " " << job.variant << " "
                  << job.model << " seed " << job.seed << '\n';
    }
    if (failed) {
        return 1;
    }

    std::vector<SimRun> runs;
    // Goes by job order, not by the order in which runs finished, so the report comes out the same
    // each time and the sweep file's first variant stays first, the one the charts show.
    for (const Job& job : jobs) {
        SimRun run{job.variant, job.model, job.seed, hashes[job.variant],
                   ReadSimCsv((job.out / (job.model + ".csv")).string())};
        if (run.samples.empty()) {
            std::cerr << "lapdogs simulate: the run " << job.variant << " " << job.model << " seed "
                      << job.seed << " left no time series\n";
            return 1;
        }
        runs.push_back(std::move(run));
    }
    try {
        // The report is written before anything old is removed, so a failure here leaves the
        // earlier results in place.
        WriteSweepReport(runs, sweep.seconds, staging->path());
        // Everything is there: it replaces what an earlier sweep left in the folder.
        const fs::path out(options.outDir);
        // Needed before the move: a folder can't be renamed onto one that isn't empty. The summary
        // and the charts need no such step, as rename replaces existing files.
        fs::remove_all(out / "runs");
        for (const auto& entry : fs::directory_iterator(staging->path())) {
            fs::rename(entry.path(), out / entry.path().filename());
        }
    } catch (const std::exception& failure) {
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return 1;
    }
    std::cout << "sweep: " << runs.size() << " runs; "
              << (fs::path(options.outDir) / "sweep-summary.md").string() << '\n';
    return 0;
}
