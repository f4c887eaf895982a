// A small local promotion and task server for trying the More window, the lock and update
// dialogs and the maker's tasks in the game's window. Listens on 127.0.0.1 only.
//
//   lapdogs_promo_server [--port N] [--mode normal|update|locked] [--assets DIR --out DIR]
//
// With --assets and --out it first writes a copy of the game's assets whose settings point at
// this server, for `lapdogs --assets-dir OUT`.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Works bit by bit instead of from a table, which is fast enough for a few small pictures. The
// register starts as all ones and is inverted at the end, as PNG's CRC requires; empty data
// therefore gives 0.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends the most significant byte first, the order PNG uses: 240 becomes 00 00 00 F0.
void Be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((v >> shift) & 0xFF);
    }
}

// The length counts the data alone, but the checksum covers type and data, hence the joined
// `body`. `type` must have at least four characters.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, Crc32(body));
}

/// An RGBA picture as a PNG (zlib with stored blocks: large but simple).
std::string EncodePng(int w, int h, const std::vector<std::uint32_t>& rgba) {
    // Each row starts with a filter byte, 0 for unfiltered. A 240 by 280 picture gives 280 * (1 +
    // 240 * 4) = 269080 bytes.
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = rgba[static_cast<std::size_t>(y) * w + x];
            // Pixels are 0xRRGGBBAA, so shifting from the top writes R, G, B, A whatever the
            // machine's byte order.
            raw += static_cast<char>(p >> 24);
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
    std::string z = "\x78\x01";
    // Adler-32 of the uncompressed bytes, which ends a zlib stream; taking the remainder at each
    // step keeps both sums within 16 bits.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so the data is cut at 65535 bytes: 269080 bytes make
    // four full blocks and one of 6940.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // Bit 0 marks the last block; the zero bits above it mean "stored".
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        // The length is repeated with its bits inverted, low byte first, and decoders check that
        // the two agree.
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
    }
    Be32(z, (b << 16) | a);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Be32(header, w);
    Be32(header, h);
    // 8 bits per channel, colour type 6 (RGBA), then three zero fields. The explicit 5 keeps those
    // zeros, which would otherwise end the string after two bytes.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

/// A sample game's picture: a rounded tile in the game's colour with a light disc (a face).
std::string GamePicture(int index) {
    static const std::uint32_t Colours[] = {0xE8743BFF, 0x3B8BE8FF, 0x5BB85CFF, 0xB05BD6FF};
    const std::uint32_t base = Colours[index % 4];
    const int w = 240, h = 280;
    // Zero is fully transparent, so the corner pixels skipped below stay see-through.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies outside the inner rectangle, 0 within it. At (0, 0) both are
            // 24 and 1152 > 576, so it is cut; at (0, 100) only `cx` is 24 and the pixel stays.
            const float cx = std::max(0.0f, std::max(24.0f - x, x - (w - 25.0f)));
            const float cy = std::max(0.0f, std::max(24.0f - y, y - (h - 25.0f)));
            if (cx * cx + cy * cy > 24.0f * 24.0f) {
                continue;
            }
            const float dx = x - w / 2.0f, dy = y - 120.0f;
            const float shade = 1.0f - 0.35f * y / h;
            std::uint32_t p = base;
            if (dx * dx + dy * dy < 70.0f * 70.0f) {
                p = 0xFFF3DCFF;
                // `std::abs(dx)` mirrors one eye into two, 25 pixels either side of the centre and
                // 12 above it.
                const float ex = std::abs(dx) - 25, ey = dy + 12;
                if (ex * ex + ey * ey < 100 || (dy > 20 && dy < 30 && std::abs(dx) < 26)) {
                    p = 0x3A2A20FF;
                }
            } else {
                const auto ch = [&](int s) {
                    // Scales the channel before shifting it back, so the lost fraction cannot
                    // spill into its neighbour. Alpha is left out and set to 0xFF, or the shading
                    // would make the tile translucent.
                    return static_cast<std::uint32_t>(((base >> s) & 0xFF) * shade) << s;
                };
                p = ch(24) | ch(16) | ch(8) | 0xFF;
            }
            if (y > 215 && y < 255 && std::abs(x - w / 2) < 80) {
                p = 0xFFFFFFFF;
            }
            pixels[static_cast<std::size_t>(y) * w + x] = p;
        }
    }
    return EncodePng(w, h, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    std::cout << std::unitbuf;
    int port = 8765;
    std::string mode = "normal", assets, out;
    // Options are read as name and value pairs: a last name without a value is ignored, and an
    // unknown name is skipped with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--port") {
            port = std::stoi(argv[i + 1]);
        } else if (name == "--mode") {
            mode = argv[i + 1];
        } else if (name == "--assets") {
            assets = argv[i + 1];
        } else if (name == "--out") {
            out = argv[i + 1];
        }
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    if (!assets.empty() && !out.empty()) {
        namespace fs = std::filesystem;
        // Everything already in `out` is deleted, so it must be neither the assets directory nor a
        // parent of it.
        fs::remove_all(out);
        fs::copy(assets, out, fs::copy_options::recursive);
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing below.
        nlohmann::json settings =
            nlohmann::json::parse(std::ifstream(fs::path(out) / "settings.json"));
        settings["serverAddresses"] = {{"promotion", base},
                                       {"engagement", base + "/cpe/tasks.php"}};
        std::ofstream(fs::path(out) / "settings.json") << settings.dump(2) << '\n';
        std::cout << "assets for this server: " << out << '\n';
    }

    // Guards `completed`, since httplib runs handlers on worker threads. The handlers hold
    // references to these locals, which stay alive because `listen` blocks.
    std::mutex mutex;
    std::set<std::string> completed = {"t1"};
    httplib::Server server;
    server.Post("/Lumexphp/getAdsInfo.php", [&](const httplib::Request& req,
                                                httplib::Response& res) {
        std::cout << "promotion asked by " << req.get_param_value("appid") << '\n';
        // The flag is inverted: "0" is sent in locked mode. An unrecognised mode gets the same
        // answers as normal.
        nlohmann::json reply = {{"locked", mode == "locked" ? "0" : "1"},
                                {"game_version", mode == "update" ? "99.0" : "1.0.0"}};
        const char* names[] = {"Cat Run", "Owl Sort", "Fox Jump", "Mole Dig"};
        for (int i = 0; i < 4; ++i) {
            reply["ads"].push_back({{"image", base + "/pictures/game" + std::to_string(i) + ".png"},
                                    {"ads_url", base + "/store/" + std::to_string(i)},
                                    {"aid", "g" + std::to_string(i)},
                                    {"appname", names[i]}});
        }
        res.set_content(reply.dump(), "application/json");
    });
    server.Post("/cpe/tasks.php", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        std::cout << "tasks asked by " << req.get_param_value("deviceid") << " ("
                  << req.get_param_value("language") << ")\n";
        nlohmann::json reply;
        const std::vector<std::tuple<std::string, std::string, std::string, float>> tasks = {
            {"t1", "Cat Run", "Reach level 5", 20.0f},
            {"t2", "Owl Sort", "Sort 30 owls", 15.0f},
            {"t3", "Fox Jump", "Jump 100 times", 10.0f}};
        int i = 0;
        for (const auto& [aid, app, text, value] : tasks) {
            // `complete` starts as 2 for t1, 0 for t2 and 1 for t3; a visit to the task's store
            // page turns it to 2.
            reply["ads"].push_back(
                {{"aid", aid},
                 {"appname", app},
                 {"description", text},
                 {"image", base + "/pictures/game" + std::to_string(i++) + ".png"},
                 {"ads_url", base + "/store/" + aid},
                 {"complete", completed.count(aid) ? 2 : (aid == "t3" ? 1 : 0)},
                 {"reward_key", 0},
                 {"reward_type", 0},
                 {"reward_value", value}});
        }
        res.set_content(reply.dump(), "application/json");
    });
    // Opening a task's store page completes it (the game asks again when it comes back).
    server.Get(R"(/store/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // Kept in memory only, so a restart leaves just t1 completed. Promotion links add ids such
        // as "0", which match no task.
        completed.insert(req.matches[1]);
        res.set_content("<h1>Store page of " + std::string(req.matches[1]) +
                            "</h1><p>Task completed; return to the game.</p>",
                        "text/html");
    });
    // The pattern admits a single digit, so `std::stoi` always gets a number; 4 to 9 reuse the
    // four colours.
    server.Get(R"(/pictures/game(\d)\.png)",
               [](const httplib::Request& req, httplib::Response& res) {
                   res.set_content(GamePicture(std::stoi(req.matches[1])), "image/png");
               });
    std::cout << "promotion and task server on " << base << " (mode " << mode << ")\n";
    // Blocks while serving, and returns false if the port cannot be bound, for example when it is
    // already taken.
    if (!server.listen("127.0.0.1", port)) {
        std::cerr << "cannot listen on " << base << '\n';
        return 1;
    }
    return 0;
}
