// The floor of a headless start: a program that loads what `lapdogs --headless` needs from the
// system (SQLite, OpenSSL's libcrypto, FriBidi, pugixml, the C++ library) and does nothing
// else. With LAPDOGS_FLOOR_CAIRO it also loads Cairo, which draws the generated art: the game
// opens Cairo only when it first draws, and this variant shows what loading it would cost. The
// start-up script times the game against both in the same run.
#include <fribidi.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#ifdef LAPDOGS_FLOOR_CAIRO
#include <cairo.h>
#endif

int main(int argc, char** argv) {
    // One call into each library (never made), so the linker keeps every one of them.
    if (argc > 99) {
        std::puts(sqlite3_libversion());
        EVP_CIPHER_CTX_free(EVP_CIPHER_CTX_new());
        std::puts(fribidi_version_info);
        pugi::xml_document document;
        document.load_string(argv[0]);
#ifdef LAPDOGS_FLOOR_CAIRO
        std::puts(cairo_version_string());
#endif
    }
    const std::string line = "{}";
    std::puts(line.c_str());
    return 0;
}
